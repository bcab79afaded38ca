/*
 * Starts engine tweens and files their handles in the slots, where an id can reach them later.
 */
#include "bvkit/BVCore/BVTransition.hpp"

namespace bvkit {

SlotId TransitionControls::transitionTo(engine::Node& target, engine::TweenParams params, std::optional<SlotId> id) {
    // The old tween goes first, so whatever its cancellation sets off happens before the new one
    // exists.
    if (id) cancelTransition(*id);
    return addTransitionHandle(tweens_.to(target, std::move(params)), std::move(id));
}

SlotId TransitionControls::transitionFrom(engine::Node& target, engine::TweenParams params, std::optional<SlotId> id) {
    if (id) cancelTransition(*id);
    return addTransitionHandle(tweens_.from(target, std::move(params)), std::move(id));
}

SlotId TransitionControls::transitionValues(engine::TweenParams params, std::optional<SlotId> id) {
    return addTransitionHandle(tweens_.run(std::move(params)), std::move(id));
}

// Without an id, the returned SlotId is what later reaches this one tween.
SlotId TransitionControls::addTransitionHandle(engine::Tween handle, std::optional<SlotId> id) {
    return slots_.store(std::move(handle), std::move(id));
}

}  // namespace bvkit
