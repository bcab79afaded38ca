/*
 * Starts a tween from one set of parameters through either kind of controls. The first overload
 * translates them into the engine's own form, while the second lets `BVTransitionImproved` make
 * the tween and gives its handle to the content.
 */
#include "bvkit/BVCore/BVCompatibleTransition.hpp"

#include "engine/scene/NodeProperties.hpp"

namespace bvkit {

void performTransition(TransitionControls& content, engine::Node& object, ImprovedTransitionParams params,
                       std::optional<SlotId> id) {
    // Braced initialisers are evaluated in order, so the node's values are worked out before the
    // listeners are moved out of `params`.
    content.transitionTo(object,
                         {.values = engine::nodeValues(object, params),
                          .delta = params.delta,
                          .time = params.time,
                          .delay = params.delay,
                          .easing = params.transition,
                          .onStart = std::move(params.onStart),
                          .onComplete = std::move(params.onComplete),
                          .onCancel = std::move(params.onCancel)},
                         std::move(id));
}

void performTransition(ImprovedTransitionControls& content, BVTransitionImproved& tweens, engine::Node& object,
                       ImprovedTransitionParams params, const std::optional<SlotId>& id) {
    TransitionHandle handle = tweens.to(object, std::move(params));
    // With an id the handle goes into that named slot.
    if (id) {
        content.startTransition(*id, std::move(handle));
    } else {
        content.startTransition(std::move(handle));
    }
}

}  // namespace bvkit
