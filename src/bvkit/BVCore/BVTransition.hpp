/// Named tweens of the engine that an object pauses, resumes and cancels one by one or all together. When the object
/// goes, they end without a callback.
#pragma once

#include <optional>

#include "bvkit/BVCore/HandleSlots.hpp"
#include "engine/scene/Tweens.hpp"

namespace bvkit {

class TransitionControls {
public:
    explicit TransitionControls(engine::Tweens& tweens) : tweens_(tweens) {}
    TransitionControls(const TransitionControls&) = delete;
    TransitionControls& operator=(const TransitionControls&) = delete;
    ~TransitionControls() { slots_.forEach(&engine::Tween::discard); }

    // Each cancels the tween that is held under `id` first, and gives the name or number that holds the new one.
    SlotId transitionTo(engine::Node& target, engine::TweenParams params, std::optional<SlotId> id = {});
    SlotId transitionFrom(engine::Node& target, engine::TweenParams params, std::optional<SlotId> id = {});
    /// Tweens `params.values` alone.
    SlotId transitionValues(engine::TweenParams params, std::optional<SlotId> id = {});
    SlotId addTransitionHandle(engine::Tween handle, std::optional<SlotId> id = {});

    /// Waiting, running or paused.
    bool hasTransition(const SlotId& id) const { return slots_.find(id).isActive(); }
    void pauseTransition(const SlotId& id) { slots_.find(id).pause(); }
    void resumeTransition(const SlotId& id) { slots_.find(id).resume(); }
    void cancelTransition(const SlotId& id) { slots_.cancel(id); }

    void pauseAllTransitions() { slots_.forEach(&engine::Tween::pause); }
    void resumeAllTransitions() { slots_.forEach(&engine::Tween::resume); }
    void cancelAllTransitions() { slots_.forEach(&engine::Tween::cancel); }

private:
    engine::Tweens& tweens_;
    HandleSlots<engine::Tween> slots_;
};

/// The module "BVTransition", for a game that chooses its version of the controls by name.
class BVTransition {
public:
    explicit BVTransition(engine::Tweens& tweens) : tweens_(tweens) {}

    TransitionControls addTransitionControlsToTable() const { return TransitionControls(tweens_); }

private:
    engine::Tweens& tweens_;
};

}  // namespace bvkit
