/// The touch core: a base class that makes a display group a button. It follows one finger at a time, locks the back
/// key meanwhile, and calls a look and an action at each step.
#pragma once

#include <functional>
#include <optional>

#include "engine/scene/Group.hpp"

namespace engine {
class Rect;
}

namespace bvkit {

class BVBackKeyListeners;

/// A look that is shown without a touch gets an empty event.
using TouchCallback = std::function<void(engine::Group& button, const engine::TouchEvent&)>;

struct ButtonLooks {
    /// The finger comes down inside the bounds or enters them; `pressed` stands in for a missing one.
    TouchCallback pressing;
    TouchCallback pressed;
    /// The finger leaves the bounds or lifts inside them; `released` stands in for a missing one.
    TouchCallback releasing;
    TouchCallback released;
};

struct ButtonActions {
    TouchCallback onPress;
    TouchCallback onDrag;
    TouchCallback onCrossToInBounds;
    TouchCallback onCrossToOutBounds;
    TouchCallback onReleaseInBounds;
    TouchCallback onReleaseOutBounds;
    TouchCallback onCancel;
    /// After every event; answers whether the event is kept from what lies below. Without one, it is.
    std::function<bool(engine::Group& button, const engine::TouchEvent&)> onEvent;
};

struct TouchConfig {
    /// Of the bounds, which are centred on the button's origin.
    engine::Size size;
    ButtonLooks graphics;
    ButtonActions action;
};

/// What a button shows and does, without a touch core.
class ButtonBase : public engine::Group {
public:
    TouchConfig config;
};

class BVButton {
public:
    /// `button` is the group that derives from this class as well. Its `config` is read at each event.
    BVButton(ButtonBase& button, BVBackKeyListeners& backKey);
    BVButton(const BVButton&) = delete;
    BVButton& operator=(const BVButton&) = delete;
    virtual ~BVButton();

    /// Makes the touch area anew, on top and at the configured size. A touch in progress is dropped.
    void setupInteraction();
    /// An inactive button takes no new touches.
    void setActive(bool active);
    /// Shows the touch area.
    void setDebug(bool debug);

    /// `point` is in content coordinates. The edges count as inside.
    bool isInBounds(engine::Point point) const;
    /// Whether the finger is inside the bounds; nothing without a touch.
    std::optional<bool> getTouchState() const { return touchIsInBounds_; }
    void cancelTouch(engine::TouchEvent event);

    engine::Node& touchArea();

protected:
    /// Whose looks and actions are called.
    virtual ButtonBase& shownBase() { return button_; }
    /// A finger is down inside the bounds. Unlike the touch state, this is false in the callbacks of its lift.
    bool isHeldDown() const { return touchId_ && touchIsInBounds_ == true; }

private:
    bool handle(const engine::TouchEvent& event);
    void begin(const engine::TouchEvent& event);
    void move(const engine::TouchEvent& event);
    bool finish(const engine::TouchEvent& event);
    void dropFocus();
    void forgetTouch();
    void showLook(bool pressed, const engine::TouchEvent& event);
    void act(TouchCallback ButtonActions::*action, const engine::TouchEvent& event);
    bool report(const engine::TouchEvent& event);

    ButtonBase& button_;
    BVBackKeyListeners& backKey_;
    engine::Ref<engine::Rect> touchArea_;
    std::optional<engine::TouchId> touchId_;
    std::optional<bool> touchIsInBounds_;
    /// The back key is locked for as long as this lives.
    std::optional<engine::Lifetime> backKeyLock_;
    bool active_ = true;
    bool debug_ = false;
};

/// A base with the touch core.
template <std::derived_from<ButtonBase> Base>
class WithTouchCore : public Base, public BVButton {
public:
    /// `arguments` are those of the base.
    template <typename... Arguments>
    explicit WithTouchCore(BVBackKeyListeners& backKey, Arguments&&... arguments)
        : Base(std::forward<Arguments>(arguments)...), BVButton(*this, backKey) {}
};

/// The actions of a plain push button; `onEvent` cannot let a touch through.
ButtonActions pushActions(TouchCallback onPress, TouchCallback onRelease, TouchCallback onEvent);

}  // namespace bvkit
