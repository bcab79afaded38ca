/// The style record of texts, and the options of their builders.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "bvkit/BVCore/ReferencePoint.hpp"
#include "bvkit/BVCore/Vocabulary.hpp"
#include "bvkit/BVStyle/Style.hpp"
#include "engine/render/Font.hpp"

namespace bvkit {

using engine::Align;

/// One offset, `{1, 2}`, or up to eight, `{{1, 0}, {-1, 0}}`: a shadow copy for each.
class ShadowOffsets {
public:
    constexpr ShadowOffsets() = default;
    constexpr ShadowOffsets(double x, double y) : points_{Point{x, y}}, count_(1) {}
    constexpr ShadowOffsets(std::initializer_list<Point> points) {
        for (const Point point : points) {
            points_.at(count_++) = point;
        }
    }

    constexpr std::span<const Point> points() const { return {points_.data(), count_}; }

private:
    std::array<Point, 8> points_{};
    std::size_t count_ = 0;
};

/// What a shadow takes from a text style. Its font and size are the main text's when absent.
struct ShadowStyle {
    std::string_view font;
    std::optional<double> size;
    Color color = engine::kBlack;
};

struct TextStyle {
    static constexpr std::string_view kCategory = "text";

    /// The system's font and size when absent.
    std::string_view font;
    std::optional<double> size;
    Color color = engine::kWhite;
    /// Another text style serves too, and an id is that of a text style.
    Style<ShadowStyle> shadowStyle;
    ShadowOffsets shadowOffset;

    constexpr operator ShadowStyle() const { return {font, size, color}; }
};

struct TextOptions {
    Style<TextStyle> style = 1;
    std::string label;
    double x = 0;
    double y = 0;
    /// The box that the text wraps and aligns in; 0 is unbounded.
    double width = 0;
    double height = 0;
    Align align = Align::Left;
    double anchorX = 0.5;
    double anchorY = 0.5;
    /// Wins over the anchors.
    std::optional<ReferencePoint> referencePoint;
    /// Both win over the style's.
    Style<ShadowStyle> shadowStyle;
    ShadowOffsets shadowOffset;
    StylesheetChoice styleSheet;
};

}  // namespace bvkit
