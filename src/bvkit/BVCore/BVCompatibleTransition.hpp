/// One way to start a tween for a content, whichever of the two kinds of tween controls it carries.
#pragma once

#include <optional>

#include "bvkit/BVCore/BVTransition.hpp"
#include "bvkit/BVCore/BVTransitionImproved.hpp"

namespace bvkit {

/// The engine's tweens take the node's properties, `delta`, the times, the easing and the start, complete and cancel
/// listeners of `params`.
void performTransition(TransitionControls& content, engine::Node& object, ImprovedTransitionParams params,
                       std::optional<SlotId> id = {});

void performTransition(ImprovedTransitionControls& content, BVTransitionImproved& tweens, engine::Node& object,
                       ImprovedTransitionParams params, const std::optional<SlotId>& id = {});

}  // namespace bvkit
