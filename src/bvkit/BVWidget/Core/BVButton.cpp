/*
 * Turns the touch events of an invisible rectangle into looks and actions for one finger at a
 * time. Events enter through handle, which passes them to begin, move or finish and then reports
 * them to onEvent. touchId_ names the finger that is followed, touchIsInBounds_ holds its last
 * known side of the bounds, and backKeyLock_ keeps the back key locked until forgetTouch clears
 * all three.
 */
#include "bvkit/BVWidget/Core/BVButton.hpp"

#include <utility>

#include "bvkit/BVContents/BVBackKeyListeners.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Stage.hpp"

namespace bvkit {

using engine::TouchEvent;
using engine::TouchPhase;

namespace {

constexpr engine::Color kDebugColor{0.7, 0, 0, 0.6};

TouchEvent withPhase(TouchEvent event, TouchPhase phase) {
    event.phase = phase;
    return event;
}

}  // namespace

BVButton::BVButton(ButtonBase& button, BVBackKeyListeners& backKey) : button_(button), backKey_(backKey) {
    setupInteraction();
    // A button removed in mid-touch sees no lift, so the back key is unlocked here.
    button_.onFinalize.add([this] { forgetTouch(); });
}

BVButton::~BVButton() = default;

void BVButton::setupInteraction() {
    // The focus must go before the area that holds it. On the first call there is no touch yet, so
    // dropFocus returns before it uses the null touchArea_.
    dropFocus();
    forgetTouch();
    engine::removeAndReset(touchArea_);
    touchArea_ = button_.add<engine::Rect>(engine::Point{}, button_.config.size, kDebugColor);
    touchArea_->onTouch.add([this](const TouchEvent& event) { return handle(event); });
    setActive(active_);
}

void BVButton::setActive(bool active) {
    active_ = active;
    touchArea_->setHitTestable(active);
    // What shows takes touches whether it is hit-testable or not.
    touchArea_->setVisible(active && debug_);
}

void BVButton::setDebug(bool debug) {
    debug_ = debug;
    setActive(active_);
}

engine::Node& BVButton::touchArea() {
    return *touchArea_;
}

// The size comes from config at each call, while the touch area keeps the size it had at the last
// setupInteraction.
bool BVButton::isInBounds(engine::Point point) const {
    return engine::Bounds::around(touchArea_->position(), button_.config.size).contains(button_.contentToLocal(point));
}

void BVButton::cancelTouch(TouchEvent event) {
    handle(withPhase(event, TouchPhase::Cancelled));
}

bool BVButton::handle(const TouchEvent& event) {
    // While a finger is followed, events of others are refused; without one, a lift or cancel has
    // nothing to end.
    if (button_.isRemoved() || (touchId_ ? *touchId_ != event.id : event.isOver())) return false;
    // Keeps the button alive until this call returns, even if a callback removes it.
    const auto held = button_.weak_from_this().lock();
    if (event.isOver()) return finish(event);
    if (event.phase == TouchPhase::Began) {
        begin(event);
    } else {
        // A finger may slide onto the button without having come down on it; its first move then
        // counts as a press, which is also reported to onEvent.
        if (!touchId_) handle(withPhase(event, TouchPhase::Began));
        // Asked again because a callback of the press may have dropped the touch, for instance
        // through setupInteraction.
        if (touchId_) move(event);
    }
    return report(event);
}

void BVButton::begin(const TouchEvent& event) {
    touchId_ = event.id;
    if (engine::Stage* stage = button_.stage()) stage->setFocus(*touchArea_, event.id);
    if (!backKeyLock_) backKey_.lock(backKeyLock_.emplace());
    touchIsInBounds_ = isInBounds(event.position);
    // A touch that begins outside is still followed, but entering later calls onCrossToInBounds
    // and not onPress.
    if (!*touchIsInBounds_) return;
    showLook(true, event);
    act(&ButtonActions::onPress, event);
}

void BVButton::move(const TouchEvent& event) {
    const bool inside = isInBounds(event.position);
    // The old side is swapped for the new one: true to true is a drag, true to false shows the
    // released look and calls onCrossToOutBounds.
    if (std::exchange(touchIsInBounds_, inside) == inside) return act(&ButtonActions::onDrag, event);
    showLook(inside, event);
    act(inside ? &ButtonActions::onCrossToInBounds : &ButtonActions::onCrossToOutBounds, event);
}

bool BVButton::finish(const TouchEvent& event) {
    // Clears touchId_ but not touchIsInBounds_, so callbacks of the lift can still ask
    // getTouchState.
    dropFocus();
    // Also when a callback throws: the back key must not stay locked.
    const engine::Subscription forgetAfterwards([this] { forgetTouch(); });
    const bool inside = touchIsInBounds_.value_or(false);
    // A finger that ended outside already brought back the released look when it crossed the edge.
    if (inside) showLook(false, event);
    if (event.phase == TouchPhase::Cancelled) {
        act(&ButtonActions::onCancel, event);
    } else {
        act(inside ? &ButtonActions::onReleaseInBounds : &ButtonActions::onReleaseOutBounds, event);
    }
    return report(event);
}

void BVButton::dropFocus() {
    if (!std::exchange(touchId_, std::nullopt)) return;
    if (engine::Stage* stage = button_.stage()) stage->releaseFocus(*touchArea_);
}

void BVButton::forgetTouch() {
    touchId_.reset();
    touchIsInBounds_.reset();
    backKeyLock_.reset();
}

void BVButton::showLook(bool pressed, const TouchEvent& event) {
    ButtonBase& base = shownBase();
    const ButtonLooks& looks = base.config.graphics;
    const TouchCallback& change = pressed ? looks.pressing : looks.releasing;
    const TouchCallback& steady = pressed ? looks.pressed : looks.released;
    engine::call(change ? change : steady, base, event);
}

void BVButton::act(TouchCallback ButtonActions::*action, const TouchEvent& event) {
    engine::call(shownBase().config.action.*action, button_, event);
}

bool BVButton::report(const TouchEvent& event) {
    // Looked up after the action, so if that swapped the state, the new state's onEvent gets the
    // event. The copy keeps the callback alive if it swaps the state itself.
    const auto onEvent = shownBase().config.action.onEvent;
    return !onEvent || onEvent(button_, event);
}

// Drags, crossings, cancels and lifts outside the bounds have no action here, but onEvent still
// hears of them.
ButtonActions pushActions(TouchCallback onPress, TouchCallback onRelease, TouchCallback onEvent) {
    return {.onPress = std::move(onPress),
            .onReleaseInBounds = std::move(onRelease),
            .onEvent = [onEvent = std::move(onEvent)](engine::Group& button, const TouchEvent& event) {
                engine::call(onEvent, button, event);
                return true;
            }};
}

}  // namespace bvkit
