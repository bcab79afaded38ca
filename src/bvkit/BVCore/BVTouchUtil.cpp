/*
 * Moves a running touch from a list item to the scrolling list around it: the wrapped listener
 * serves the item until the finger has strayed far enough, then the item's touch is cancelled and
 * the list gets the event.
 */
#include "bvkit/BVCore/BVTouchUtil.hpp"

#include <cmath>
#include <utility>

#include "engine/scene/Stage.hpp"

namespace bvkit {
namespace {

constexpr double kScrollThreshold = 8;

}  // namespace

bool isOutOfBoundsForScroll(const TouchEvent& event) {
    const Point way = event.position - event.start;
    return event.phase == TouchPhase::Moved && std::max(std::abs(way.x), std::abs(way.y)) >= kScrollThreshold;
}

bool delegateTouchToNewTarget(const TouchEvent& event, engine::Node& newTarget) {
    // A copy, since newTarget must still get the event with its own phase.
    TouchEvent cancelled = event;
    cancelled.phase = TouchPhase::Cancelled;
    const bool handled = event.target != nullptr && event.target->dispatchTouch(cancelled);
    newTarget.dispatchTouch(event);
    return handled;
}

TouchListener newTouchEventListenerForScrollListObjects(engine::Node& scrollTarget, TouchListener itemListener) {
    // The watch guards the captured reference: once scrollTarget is gone, events stay with
    // itemListener.
    return [&scrollTarget, alive = scrollTarget.nodeLifetime().watch(),
            itemListener = std::move(itemListener)](const TouchEvent& event) {
        if (isOutOfBoundsForScroll(event) && !alive.expired()) return delegateTouchToNewTarget(event, scrollTarget);
        return itemListener(event);
    };
}

void depressButton(BVCore& core, engine::Node& button, TouchPhase phase) {
    core.print("WARNING : BVUtil : depressButton - depressButton is deprecated, use button:loseFocus() instead");
    // A whole screen height past yMax, so the point lies outside the button whatever its size.
    button.dispatchTouch({.phase = phase,
                          .position = {0, button.contentBounds().yMax + core.screen.screenHeight},
                          .time = core.runtime.now()});
    core.runtime.stage().releaseFocus(button);
}

}  // namespace bvkit
