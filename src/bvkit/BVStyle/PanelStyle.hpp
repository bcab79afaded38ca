/// The style records of borders, boxes, holders and headers, and the options of their builders.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bvkit/BVStyle/ImageStyle.hpp"
#include "bvkit/BVStyle/TextStyle.hpp"

namespace bvkit {

struct BorderPiece {
    ImageStyle image;
    /// Wins over `image`.
    std::optional<TiledImageStyle> tiled;
    /// Stretches the image to the piece's `width` and `height`.
    bool scaled = false;
    /// An edge is as long as its side less the insets when these are absent.
    std::optional<double> width;
    std::optional<double> height;
    double insetLeft = 0;
    double insetRight = 0;
    double insetTop = 0;
    double insetBottom = 0;
    /// -1 mirrors the piece.
    double xScale = 1;
    double yScale = 1;
};

struct BorderStyle {
    static constexpr std::string_view kCategory = "border";

    std::optional<BorderPiece> topBorder, bottomBorder, leftBorder, rightBorder;
    std::optional<BorderPiece> topLeftCorner, topRightCorner, bottomRightCorner, bottomLeftCorner;
};

struct Inset {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct BoxStyle {
    static constexpr std::string_view kCategory = "box";

    /// Wins over `color`.
    Style<BackgroundStyle> background;
    std::optional<Color> color;
    /// Of the background; the border spans the whole box.
    Inset inset;
    Style<BorderStyle> border;
};

/// What is absent is that of the visible screen: its centre, its size.
template <typename Record>
struct PanelOptions {
    Style<Record> style = 1;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> width;
    std::optional<double> height;
    StylesheetChoice styleSheet;
};

using BorderOptions = PanelOptions<BorderStyle>;
using BoxOptions = PanelOptions<BoxStyle>;

struct HolderStyle {
    static constexpr std::string_view kCategory = "holder";

    ImageStyle image;
    Style<TextStyle> text;
    Style<ShadowStyle> shadowText;
    ShadowOffsets shadowOffset;
    double textWidth = 0;
    double textHeight = 0;
    Align align = Align::Left;
    /// The label's anchor, and where it lies from the centre of the picture.
    double anchorX = 0.5;
    double anchorY = 0.5;
    std::optional<ReferencePoint> referencePoint;
    double xOffset = 0;
    double yOffset = 0;
};

struct HolderOptions {
    Style<HolderStyle> style = 1;
    std::string label;
    /// The top right corner of the visible screen when absent.
    std::optional<double> x;
    std::optional<double> y;
    StylesheetChoice styleSheet;
};

struct HeaderStyle {
    static constexpr std::string_view kCategory = "header";

    /// Wins over `image`.
    std::optional<TiledImageStyle> tiled;
    ImageStyle image;
    Style<TextStyle> text;
    Style<ShadowStyle> shadowText;
    ShadowOffsets shadowOffset;
    /// The label's centre.
    double xOffset = 0;
    double yOffset = 0;
    double textWidth = 0;
    double textHeight = 0;
    Align textAlign = Align::Left;
};

struct HeaderOptions {
    Style<HeaderStyle> style = HeaderStyle{};
    std::string label;
    /// The middle of the visible screen's top edge when absent.
    std::optional<double> x;
    std::optional<double> y;
    /// Of a tiled header.
    std::optional<double> width;
    std::optional<double> height;
    StylesheetChoice styleSheet;
};

}  // namespace bvkit
