/// The options of the button builders.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bvkit/BVStyle/Style.hpp"
#include "bvkit/WidgetButton/BVStateButton.hpp"

namespace bvkit {

struct ButtonOptions {
    /// For a member of a state button: the key that selects it. Such a member has no place or size of its own.
    std::optional<StateKey> state;
    Style<ButtonStyle> style = 1;
    std::string id = "bt";
    std::string label;
    /// The centre.
    double x = 0;
    double y = 0;
    std::optional<double> width;
    std::optional<double> height;
    /// In a plain button these win over the style's, whose alignment never counts; in a state button the style's win.
    std::optional<double> labelWidth;
    std::optional<double> labelHeight;
    std::optional<Align> labelAlign;
    /// See `ButtonCallbacks`. Each takes a `ButtonEvent`, or nothing.
    ButtonCallback onPress;
    ButtonCallback onRelease;
    ButtonCallback onDrag;
    ButtonCallback onEvent;
    ExtraContent extraContent;
    StylesheetChoice styleSheet;
};

struct StateButtonOptions {
    std::vector<ButtonOptions> states;
    StateSelector initialState = 1;
    double x = 0;
    double y = 0;
};

}  // namespace bvkit
