#include "bvkit/BVCore/BVTouchUtil.hpp"

#include <cmath>
#include <utility>

namespace bvkit {
namespace {

constexpr double kScrollThreshold = 8;

}  // namespace

bool isOutOfBoundsForScroll(const TouchEvent& event) {
    const Point way = event.position - event.start;
    return event.phase == TouchPhase::Moved && std::max(std::abs(way.x), std::abs(way.y)) >= kScrollThreshold;
}

bool delegateTouchToNewTarget(const TouchEvent& event, engine::Node& newTarget) {
    TouchEvent cancelled = event;
    cancelled.phase = TouchPhase::Cancelled;
    const bool handled = event.target != nullptr && event.target->dispatchTouch(cancelled);
    newTarget.dispatchTouch(event);
    return handled;
}

TouchListener newTouchEventListenerForScrollListObjects(engine::Node& scrollTarget, TouchListener itemListener) {
    return [&scrollTarget, alive = scrollTarget.nodeLifetime().watch(),
            itemListener = std::move(itemListener)](const TouchEvent& event) {
        if (isOutOfBoundsForScroll(event) && !alive.expired()) return delegateTouchToNewTarget(event, scrollTarget);
        return itemListener(event);
    };
}

}  // namespace bvkit
