/// The records and options in which the first style factory differs from the current one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVCore/ReferencePoint.hpp"
#include "bvkit/BVStyle/ImageStyle.hpp"
#include "bvkit/WidgetButton/BVStateButton.hpp"
#include "engine/ui/ScrollView.hpp"

namespace bvkit {

/// Two frames of a sheet, or else a rounded rectangle.
struct ButtonStyleV1 {
    static constexpr std::string_view kCategory = "buttons";

    std::string_view imageSheet;
    std::string_view defaultImage;
    /// The look at rest serves when the sheet lacks this frame.
    std::string_view overImage;
    // Of the rectangle.
    std::optional<double> width;
    std::optional<double> height;
    Color defaultColor = engine::kWhite;
    std::optional<Color> overColor;
    std::optional<Color> strokeColor;

    std::string_view font = engine::kSystemFont;
    double fontSize = 14;
    ByPressState<Color> labelColor{engine::kBlack, engine::kWhite};
    /// The point of the label that lies at the offsets from the button's centre. A state button does not heed it.
    ReferencePoint labelReferencePoint = ReferencePoint::Center;
    double xOffset = 0;
    double yOffset = 0;
    bool emboss = false;
};

struct ButtonOptionsV1 {
    /// For a member of a state button: the key that selects it. Such a member has no place and no `onReleaseOutside`.
    std::optional<StateKey> state;
    Style<ButtonStyleV1> style = 1;
    std::string id = "bt";
    std::string label;
    /// The centre; that of the screen when absent.
    std::optional<double> x, y;
    std::optional<double> labelWidth, labelHeight;
    /// See `ButtonCallbacks`.
    ButtonCallback onPress;
    ButtonCallback onRelease;
    ButtonCallback onReleaseOutside;
    ButtonCallback onDrag;
    ButtonCallback onEvent;
    StylesheetChoice styleSheet;
};

struct StateButtonOptionsV1 {
    std::vector<ButtonOptionsV1> states;
    StateSelector initialState = 1;
    double x = 0;
    double y = 0;
};

struct GradientOptionsV1 {
    Style<GradientStyle> style = 1;
    /// Those of the visible screen when absent.
    std::optional<double> width, height;
    StylesheetChoice styleSheet;
};

struct ScrollViewStyleV1 {
    static constexpr std::string_view kCategory = "scrollView";

    bool hideBackground = false;
    std::string_view maskFile;
    Color bgColor = engine::kWhite;
};

struct ScrollViewOptionsV1 {
    Style<ScrollViewStyleV1> style = 1;
    /// Those of the visible screen when absent.
    std::optional<double> top, left, width, height;
    /// How it scrolls. Its place and size are those above, its background and mask the style's.
    engine::ScrollViewOptions view;
    StylesheetChoice styleSheet;
};

}  // namespace bvkit
