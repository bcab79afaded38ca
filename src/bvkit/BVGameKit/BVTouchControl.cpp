/*
 * Keeps a list of the fingers on a group and reports the position of the newest one. A touch goes
 * to press, lift or announce by its phase, and all three keep the shared position current. The
 * group holds the touch focus from the first finger down to the last one up.
 */
#include "bvkit/BVGameKit/BVTouchControl.hpp"

#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {

BVTouchControl::BVTouchControl(BVCore& core, engine::Node& group) : core_(core), group_(core.runtime.stage(), group) {}

void BVTouchControl::activate() {
    group_.listen([this](const TouchEvent& event) { return onTouch(event); });
}

void BVTouchControl::deactivate() {
    group_.stopListening();
    touches_.clear();
    core_.runtime.loop().dispatch(TouchControlEvent{TouchPhase::Ended, position_});
}

bool BVTouchControl::onTouch(const TouchEvent& event) {
    if (event.phase == TouchPhase::Began) {
        press(event);
    } else if (event.isOver()) {
        lift(event);
    } else if (isNewest(event)) {
        announce(event);
    }
    return true;
}

void BVTouchControl::press(const TouchEvent& event) {
    touches_.push_back(event);
    position_ = event.position;
    if (touches_.size() > 1) return;
    setFocus();
    announce(event);
}

void BVTouchControl::lift(const TouchEvent& event) {
    // Has to be asked before the erase, which changes who is newest.
    const bool wasNewest = isNewest(event);
    std::erase_if(touches_, [&](const TouchEvent& touch) { return touch.id == event.id; });
    if (touches_.empty()) {
        removeFocus();
        announce(event);
    } else if (wasNewest) {
        // Falls back to where that finger began, since moves are not stored: one that began at x
        // 10 and moved to 50 gives 10 until it moves again. No event is sent.
        position_ = touches_.back().position;
    }
}

void BVTouchControl::announce(const TouchEvent& event) {
    position_ = event.position;
    core_.runtime.loop().dispatch(TouchControlEvent{event.phase, position_, event});
}

}  // namespace bvkit
