/// What the callbacks of a push button are told.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

#include "bvkit/BVCore/Vocabulary.hpp"

namespace bvkit {

class WidgetButton;

struct ButtonEvent : TouchEvent {
    WidgetButton* button = nullptr;
    bool withinBounds = false;
    /// False for a touch that began elsewhere, and after `loseFocus`. Only `onEvent` hears of those.
    bool heldPress = false;

    /// The end of a press that began on the button, stayed its own and was let go inside: what a purchase waits for.
    bool isClick() const { return phase == TouchPhase::Ended && heldPress; }
};

/// Any callable that takes the event, or nothing.
class ButtonCallback : public std::function<void(const ButtonEvent&)> {
public:
    using function::function;

    template <std::invocable Plain>
    requires(!std::invocable<Plain, const ButtonEvent&>) ButtonCallback(Plain plain) {
        if (const Callback callback = std::move(plain)) function::operator=([callback](const auto&) { callback(); });
    }
};

}  // namespace bvkit
