/// Hands a touch that began on an item over to the list that holds it.
#pragma once

#include <functional>

#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {

using TouchListener = std::function<bool(const TouchEvent&)>;

/// Whether a moving touch is 8 units or more from its start on either axis.
bool isOutOfBoundsForScroll(const TouchEvent& event);

/// Cancels the touch for its target, then gives it to `newTarget`. Answers whether the old target handled that.
bool delegateTouchToNewTarget(const TouchEvent& event, engine::Node& newTarget);

/// `itemListener`, until the touch strays; then `scrollTarget` takes over, if it is still there.
TouchListener newTouchEventListenerForScrollListObjects(engine::Node& scrollTarget, TouchListener itemListener);

/// Deprecated: lets go of a button by sending it a touch from far below.
void depressButton(BVCore& core, engine::Node& button, TouchPhase phase = TouchPhase::Moved);

}  // namespace bvkit
