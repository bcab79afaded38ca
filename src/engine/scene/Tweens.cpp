/*
 * Moves numbers from start to goal, a little in each step. `beginStep` has to run before
 * `advance`: it drops ended tweens and fixes how many may move, and `advance` then walks that many
 * by index. Handles and the list share one state, and a tween has ended once the parameters in it
 * are null; cancelling one therefore leaves the list alone until the next `beginStep`. Node
 * properties become get and set pairs first, so that one loop writes all values.
 */
#include "engine/scene/Tweens.hpp"

#include <algorithm>

#include "engine/core/Loop.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/NodeProperties.hpp"

namespace engine {
namespace {

/// Turns the node's properties into values like the others.
std::vector<TweenedValue> allValues(Node& target, TweenParams& params) {
    std::vector<TweenedValue> values = nodeValues(target, params);
    std::ranges::move(params.values, std::back_inserter(values));
    return values;
}

}  // namespace

struct Tween::State {
    Loop& loop;
    Node* target;
    Lifetime::Watch targetWatch;
    /// Null once the tween has ended. Shared with a running step, since a callback may end the tween.
    std::shared_ptr<const TweenParams> params;
    /// When the current run begins.
    Milliseconds begin;
    std::optional<Milliseconds> pausedAt;
    // Empty until the first step after the delay. Later runs reuse these values, so a repeated
    // offset does not add up.
    std::optional<std::vector<double>> startValues;
    int runsDone = 0;

    bool isActive() const { return params && (!target || (!targetWatch.expired() && !target->isRemoved())); }

    void notify(const Callback& callback) const {
        if (callback) loop.protect(callback);
    }

    void advance() {
        // Also ends a tween whose target has gone; no callback hears of it.
        if (!isActive()) return params.reset();
        const Milliseconds played = loop.now() - begin;
        if (pausedAt || played + kTimeTolerance < 0ms) return;
        // A callback or setter may cancel the tween or let go of the node. These two references
        // keep both usable until the step is over.
        const auto held = params;
        const Ref<Node> heldTarget = target ? target->weak_from_this().lock() : nullptr;

        if (!startValues) {
            // Runs before the start values are read, so what it changes counts as the start. It
            // may also end the tween, hence the second check.
            notify(held->onStart);
            if (!isActive()) return;
            startValues.emplace();
            for (const TweenedValue& value : held->values)
                startValues->push_back(value.get());
        }
        const bool runIsOver = played + kTimeTolerance >= held->time;
        // A finished run writes exactly 1, which also avoids dividing by a time of zero. The lower
        // bound catches a run that the tolerance let begin slightly early.
        write(*held, runIsOver ? 1 : std::max(played / held->time, 0.0));
        if (runIsOver && isActive()) endRun(*held);
    }

    void write(const TweenParams& run, double progress) const {
        // A run without length passes 1 as its duration, so that an easing can divide by it.
        const double duration = run.time > 0ms ? run.time.count() : 1;
        // Asks again before each value, because a setter may end the tween or remove its target.
        for (std::size_t i = 0; i < run.values.size() && isActive(); ++i) {
            const double start = (*startValues)[i];
            // With `delta`, a start of 100 and a value of 20 give a goal of 120; without it the
            // goal is 20.
            const double goal = run.values[i].value + (run.delta ? start : 0);
            const double eased = run.easing(progress * duration, duration, start, goal - start);
            // Rounding must not keep a value from landing exactly.
            const bool arrived = progress == 1 && std::abs(eased - goal) <= 1e-12 * std::abs(goal - start);
            run.values[i].set(arrived ? goal : eased);
        }
    }

    void endRun(const TweenParams& run) {
        if (run.iterations > kEndless && ++runsDone >= run.iterations) {
            // Cleared before the callback, so inside `onComplete` the tween is already inactive
            // and a `cancel` there calls nothing.
            params.reset();
            return notify(run.onComplete);
        }
        // The next run begins where this one was due to end, so no time is lost: begun at 1000
        // with 500 to run, a step at 1510 gives 1500. After a stall until 3000 it gives 2500, so
        // that at most one run is overdue instead of a whole series.
        begin = std::max(begin + run.time, loop.now() - run.time);
        notify(run.onRepeat);
    }
};

void Tween::pause() {
    if (isActive() && !state_->pausedAt) state_->pausedAt = state_->loop.now();
}

void Tween::resume() {
    if (!isActive() || !state_->pausedAt) return;
    // Shifts the beginning by the length of the pause, so the time played, or the delay left, is
    // what it was.
    state_->begin += state_->loop.now() - *state_->pausedAt;
    state_->pausedAt.reset();
}

void Tween::cancel() {
    if (!isActive()) return discard();
    // Taking the parameters out first ends the tween, so a `cancel` from inside `onCancel` does
    // not call it again. The local keeps the callback alive while it runs.
    const auto params = std::move(state_->params);
    if (params->onCancel) params->onCancel();
}

void Tween::discard() {
    // Moved out before they are destroyed, so destructors of captured objects find the tween
    // already ended.
    if (state_) const auto leaving = std::move(state_->params);
}

bool Tween::isActive() const {
    return state_ && state_->isActive();
}

Tween Tweens::to(Node& target, TweenParams params) {
    params.values = allValues(target, params);
    return start(&target, std::move(params));
}

Tween Tweens::from(Node& target, TweenParams params) {
    params.values = allValues(target, params);
    // With a node at 100 and a value of 20, the node jumps to 20, or to 120 with `delta`, and 100
    // becomes the goal.
    for (TweenedValue& value : params.values) {
        const double home = value.get();
        value.set(value.value + (params.delta ? home : 0));
        value.value = home;
    }
    // The goals are absolute by now; left on, the flag would add the start values to them.
    params.delta = false;
    return start(&target, std::move(params));
}

Tween Tweens::run(TweenParams params) {
    return start(nullptr, std::move(params));
}

Tween Tweens::dissolve(Node& source, Node& destination, Milliseconds duration, Milliseconds delay) {
    destination.setAlpha(0);
    destination.setVisible(true);
    // The tween belongs to `source`, whose removal ends it; the setter is guarded separately
    // because `destination` may go first.
    const TweenedValue fadeIn{
        .get = [] { return 0; },
        .set = destination.nodeLifetime().guard([&destination](double alpha) { destination.setAlpha(alpha); }),
        .value = 1};
    return to(source, {.alpha = 0, .values = {fadeIn}, .time = duration, .delay = delay});
}

Tween Tweens::start(Node* target, TweenParams params) {
    if (!params.easing) params.easing = easing::linear;
    const Milliseconds begin = loop_.now() + params.delay;
    Tween tween;
    tween.state_ = std::make_shared<Tween::State>(
        Tween::State{loop_, target, target ? target->nodeLifetime().watch() : Lifetime::Watch{},
                     std::make_shared<const TweenParams>(std::move(params)), begin});
    // Appended behind the count taken by `beginStep`, so a tween started by a callback waits for
    // the next step.
    tweens_.push_back(tween);
    onStarted.dispatch(tween);
    return tween;
}

void Tweens::cancelAllOf(const Node& target) {
    std::vector<Tween> own;
    // Cancels from a copy, since `onCancel` may start tweens and so reallocate the list.
    std::ranges::copy_if(tweens_, std::back_inserter(own),
                         [&](const Tween& tween) { return tween.state_->target == &target; });
    std::ranges::for_each(own, &Tween::cancel);
}

void Tweens::discardAll() {
    // Stops an `advance` that is under way, whose indices would no longer be valid.
    startedBeforeStep_ = 0;
    // Destroying captured objects may start new tweens, so this repeats until none is left.
    while (!tweens_.empty()) {
        for (Tween& tween : std::exchange(tweens_, {}))
            tween.discard();
    }
}

void Tweens::beginStep() {
    std::erase_if(tweens_, [](const Tween& tween) { return !tween.state_->params; });
    startedBeforeStep_ = tweens_.size();
}

void Tweens::advance() {
    for (std::size_t i = 0; i < startedBeforeStep_; ++i) {
        // A copy of the handle, because a callback that starts a tween can reallocate the list.
        Tween tween = tweens_[i];
        try {
            tween.state_->advance();
        } catch (const std::exception& error) {
            // A value or an easing that throws would do so in every step.
            tween.discard();
            loop_.report({.errorMessage = error.what(), .stackTrace = error.what()});
        }
    }
}

}  // namespace engine
