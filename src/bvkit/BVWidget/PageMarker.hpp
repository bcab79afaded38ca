/// A row of dots, one for each page, with another dot on that of the current page.
#pragma once

#include <optional>
#include <vector>

#include "bvkit/BVStyle/ImageStyle.hpp"
#include "engine/scene/Group.hpp"

namespace bvkit {

class BVStyle;

struct PageMarkerStyle {
    static constexpr std::string_view kCategory = "pageMarker";

    ImageStyle defaultImage;
    ImageStyle overImage;
};

struct PageMarkerOptions {
    Style<PageMarkerStyle> style = 1;
    int pageNumber = 0;
    /// The centre; the middle of the screen's bottom edge when absent.
    std::optional<double> x, y;
    /// From one dot to the next.
    double xOffset = 10;
    double yOffset = 0;
    StylesheetChoice styleSheet;
};

class PageMarker : public engine::Group {
public:
    PageMarker(const BVStyle& builders, const PageMarkerStyle& style, const PageMarkerOptions& options);

    /// From 1. An index without a dot changes nothing.
    void setIndex(int index);

    const std::vector<Ref<engine::Image>>& markers() const { return markers_; }
    engine::Image& currentMarker() const { return *current_; }

private:
    std::vector<Ref<engine::Image>> markers_;
    Ref<engine::Image> current_;
};

Ref<PageMarker> newPageMarker(const BVStyle& style, const PageMarkerOptions& options = {});

}  // namespace bvkit
