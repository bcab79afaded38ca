/// The look of a push button, as a record that can be a constant.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/render/Assets.hpp"
#include "engine/render/Font.hpp"

namespace bvkit {

using engine::Align;

enum class PressState { Default, Over };

/// A value at rest and, where it differs, while pressed.
template <typename T>
struct ByPressState {
    T rest{};
    std::optional<T> over;

    constexpr T at(PressState state) const { return state == PressState::Over ? over.value_or(rest) : rest; }
};

struct LabelScale {
    double xScale = 1;
    double yScale = 1;
};

/// Frame names of a button that stretches to any size.
struct NineSlice {
    using Piece = ByPressState<std::string_view>;

    Piece topLeft, topMiddle, topRight;
    Piece middleLeft, middle, middleRight;
    Piece bottomLeft, bottomMiddle, bottomRight;

    /// Row by row.
    constexpr std::array<Piece, 9> pieces() const {
        return {topLeft, topMiddle, topRight, middleLeft, middle, middleRight, bottomLeft, bottomMiddle, bottomRight};
    }
};

enum class ButtonShape { Rect, RoundedRect, Circle, Polygon };

/// The first of these that is given makes the button: `textOnly`; `nineSlice` when no frame or file is given; two
/// frames without a `shape`; `shape`; image files.
struct ButtonStyle {
    static constexpr std::string_view kCategory = "buttons";

    /// The sheet's image file, and its frames at rest and pressed.
    std::string_view imageSheet;
    std::string_view defaultImage;
    std::string_view overImage;
    std::optional<NineSlice> nineSlice;
    /// A button of two frames always has the size of its frames.
    std::optional<double> width;
    std::optional<double> height;

    std::string_view font = engine::kSystemFont;
    double fontSize = 14;
    ByPressState<Color> labelColor{engine::kBlack, engine::kWhite};
    ByPressState<LabelScale> labelScale;
    double labelXOffset = 0;
    double labelYOffset = 0;
    std::optional<double> labelWidth;
    std::optional<double> labelHeight;
    /// Centred when absent.
    std::optional<Align> labelAlign;
    bool emboss = false;
    bool isEnabled = true;

    std::string_view defaultFile;
    std::string_view overFile;
    engine::Directory baseDir = engine::Directory::Resources;

    /// While pressed, a shape gives way to `overFile`, if there is one.
    std::optional<ButtonShape> shape;
    double cornerRadius = 4;
    double radius = 50;
    /// A triangle when empty.
    std::span<const Point> vertices;
    std::optional<ByPressState<Color>> fillColor;
    std::optional<ByPressState<Color>> strokeColor;
    double strokeWidth = 0;

    bool textOnly = false;
};

}  // namespace bvkit
