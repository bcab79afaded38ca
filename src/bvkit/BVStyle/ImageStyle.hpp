/// The style records of images, tiles, backgrounds and gradients, and the options of their builders.
#pragma once

#include <optional>
#include <string_view>

#include "bvkit/BVCore/Vocabulary.hpp"
#include "bvkit/BVStyle/Style.hpp"
#include "engine/scene/Image.hpp"
#include "engine/scene/Shapes.hpp"

namespace bvkit {

class BVCore;

/// A frame, `{kSheet, "icon_guest"}`, or a file, `{.name = "logo.png", .width = 80, .height = 40}`.
struct ImageStyle {
    /// The sheet's image file; its descriptor lies beside it.
    std::string_view imageSheet;
    std::string_view name;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<Color> color;
    double rotation = 0;
    /// A trimmed frame then measures only what the sheet holds of it.
    bool useTrimmedSize = false;
    /// Stands for the whole record: its image is used as it comes.
    Ref<engine::Image> (*builder)(BVCore&) = nullptr;
};

/// Tiles go on until both the length and the count are reached: across, down, or both.
struct TiledImageStyle {
    ImageStyle image;
    double width = 0;
    double height = 0;
    int horizontalTiles = 0;
    int verticalTiles = 0;
    /// Space between tiles; below 0 they overlap.
    double tileOffsetX = 0;
    double tileOffsetY = 0;
    /// Keeps the size that the tiles give, instead of squeezing them into `width` and `height`.
    bool constrainScale = false;
    /// Of every second tile, or row.
    bool mirrorHorizontally = false;
    bool mirrorVertically = false;

    /// This record with whichever of the sides is given.
    constexpr TiledImageStyle sized(std::optional<double> newWidth, std::optional<double> newHeight) const {
        TiledImageStyle copy = *this;
        copy.width = newWidth.value_or(width);
        copy.height = newHeight.value_or(height);
        return copy;
    }
};

/// Tiles, else a picture, else a plain rectangle.
struct BackgroundStyle {
    static constexpr std::string_view kCategory = "background";

    std::optional<TiledImageStyle> tiled;
    std::optional<ImageStyle> image;
    /// Keeps the picture at its own size, instead of scaling it to cover the screen.
    bool constrainScale = false;
    std::optional<Color> color;
    std::optional<double> width;
    std::optional<double> height;
    /// A side that is absent is that of the visible screen.
    bool fullScreen = false;
};

struct BackgroundOptions {
    Style<BackgroundStyle> style = 1;
    /// Both win over the style's.
    std::optional<double> width;
    std::optional<double> height;
    StylesheetChoice styleSheet;
};

struct GradientStyle {
    static constexpr std::string_view kCategory = "gradient";
    using Orientation = engine::Gradient::Direction;

    Color initialColor = engine::kWhite;
    Color finalColor = engine::kTransparent;
    Orientation orientation = Orientation::Up;
};

struct GradientOptions {
    Style<GradientStyle> style = GradientStyle{};
    /// Those of the visible screen when absent.
    std::optional<double> width;
    std::optional<double> height;
    StylesheetChoice styleSheet;
};

}  // namespace bvkit
