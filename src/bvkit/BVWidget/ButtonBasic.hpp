/// A button that shows one object, which turns grey and shrinks while it is pressed.
#pragma once

#include <optional>

#include "bvkit/BVWidget/Core/BVButton.hpp"
#include "engine/scene/Drawable.hpp"

namespace bvkit {

struct ButtonBasicConfig {
    struct Look {
        std::optional<engine::Color> color;
        std::optional<engine::Point> scale;
    };

    /// Shown as it is until the first press.
    engine::Ref<engine::Drawable> contents;
    Look pressedParams;
    Look releasedParams;
    TouchCallback onPress;
    TouchCallback onRelease;
    TouchCallback onEvent;
    /// By default the contents' own.
    std::optional<double> width;
    std::optional<double> height;
};

class ButtonBaseBasic : public ButtonBase {
public:
    explicit ButtonBaseBasic(const ButtonBasicConfig& options);
};

/// `add<ButtonBasic>(backKey, ButtonBasicConfig{...})`
using ButtonBasic = WithTouchCore<ButtonBaseBasic>;

}  // namespace bvkit
