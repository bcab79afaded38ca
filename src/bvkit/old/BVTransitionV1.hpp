/// The first transition controls. While this module is loaded, every tween that anyone starts with the engine can be
/// cancelled at once.
#pragma once

#include <optional>
#include <vector>

#include "bvkit/BVCore/BVTransition.hpp"
#include "bvkit/BVCore/Vocabulary.hpp"

namespace bvkit {

/// An object's own tweens. Unlike the current controls, these cannot pause.
class TransitionControlsV1 : private TransitionControls {
public:
    using TransitionControls::TransitionControls;

    /// Gives the number that holds the tween, from 1; never that of a live one.
    int startTransition(engine::Tween handle) { return addTransitionHandle(std::move(handle)).number(); }
    /// Cancels the tween that was held under `id`.
    SlotId startTransition(const SlotId& id, engine::Tween handle) {
        return addTransitionHandle(std::move(handle), id);
    }

    using TransitionControls::cancelAllTransitions;
    using TransitionControls::cancelTransition;
};

class BVTransitionV1 {
public:
    explicit BVTransitionV1(engine::Tweens& tweens);

    // Without `add`, `cancelAll` leaves the tween alone.
    engine::Tween to(engine::Node& target, engine::TweenParams params, bool add = true);
    engine::Tween from(engine::Node& target, engine::TweenParams params, bool add = true);
    engine::Tween dissolve(engine::Node& source, engine::Node& destination, Milliseconds duration,
                           Milliseconds delay = 0ms, bool add = true);

    static void cancel(std::optional<engine::Tween> handle);
    void cancelAll();

    TransitionControlsV1 addTransitionControlsToTable() const { return TransitionControlsV1(tweens_); }

private:
    /// Takes the tween that was just started out of the registry again, unless `add`.
    engine::Tween keptIf(bool add, engine::Tween started);

    engine::Tweens& tweens_;
    std::vector<engine::Tween> registry_;
    Subscription starts_;
};

}  // namespace bvkit
