/// Scroll views, scroll lists and the looks of their cells, from style records.
#pragma once

#include <optional>
#include <string_view>

#include "bvkit/BVStyle/BVStyle.hpp"
#include "bvkit/BVWidget/BVScrollList.hpp"
#include "engine/ui/ScrollView.hpp"

namespace bvkit {

struct ScrollViewStyle {
    static constexpr std::string_view kCategory = "scrollView";

    /// Its place, size and scroll area are not read.
    engine::ScrollViewOptions view;
};

struct StyledScrollViewOptions {
    Style<ScrollViewStyle> style = 1;
    /// Those of the visible screen when absent.
    std::optional<double> top, left, width, height;
    std::optional<double> scrollWidth, scrollHeight;
    StylesheetChoice styleSheet;
};

Ref<engine::ScrollView> newScrollView(const BVStyle& style, const StyledScrollViewOptions& options = {});

struct TableViewStyle {
    static constexpr std::string_view kCategory = "tableView";

    std::optional<ListOrientation> orientation;
    std::string_view mask;
    /// The list's focus point when absent.
    std::optional<double> maskX, maskY;
    double xOffset = 0;
    double yOffset = 0;
    bool disableFocus = false;
    std::optional<double> leftBorder, rightBorder, topBorder, bottomBorder;
    double headerPreviousOffSet = 0;
    double headerNextOffSet = 0;
};

struct StyledListOptions {
    Style<TableViewStyle> style = 1;
    /// Its borders win over the style's. Its mask and spacing are the style's, and its focus point is `x` and `y`.
    ScrollListOptions list;
    /// The screen's centre when absent.
    std::optional<double> x, y;
    StylesheetChoice styleSheet;
};

/// Null for a style without an orientation.
Ref<BVScrollList> newTableView(const BVStyle& style, const StyledListOptions& options);

/// A game's records of cell styles derive from this.
struct CellStyle {
    static constexpr std::string_view kCategory = "cell";
};

template <std::derived_from<CellStyle> Record>
Record getCellStyle(const BVStyle& style, const Style<Record>& cell, const StylesheetChoice& styleSheet = {}) {
    return style.resolve(cell, styleSheet, "getCellStyle");
}

}  // namespace bvkit
