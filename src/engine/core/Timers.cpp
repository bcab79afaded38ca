/*
 * Keeps timers in one list and fires the due ones by due time. `beginStep` raises the step number,
 * and `fireDue` passes over timers armed under the current one. Handles share their state with the
 * list, so a pause or cancel through any copy takes effect at once, while ended timers leave the
 * list at the next `fireDue`.
 */
#include "engine/core/Timers.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/Loop.hpp"

namespace engine {

struct Timer::State {
    Timers& timers;
    Callback callback;
    TimerOptions options;
    Milliseconds period;
    Milliseconds due;
    long long armedInStep;
    /// Set while paused.
    std::optional<Milliseconds> remaining;
    int counter = 0;
    bool active = true;

    bool isDue(Milliseconds now) const {
        return active && !remaining && armedInStep < timers.step_ && due <= now + kTimeTolerance;
    }
};

void Timer::pause() {
    // An overdue timer keeps a wait of zero, not a negative one.
    if (isActive() && !isPaused()) state_->remaining = std::max(state_->due - state_->timers.loop_.now(), {});
}

void Timer::resume() {
    if (!isPaused()) return;
    state_->due = state_->timers.loop_.now() + *state_->remaining;
    state_->armedInStep = state_->timers.step_;
    state_->remaining.reset();
}

void Timer::cancel() {
    if (!state_) return;
    state_->active = false;
    // The callbacks may own this handle, so they go last.
    const std::pair leaving(std::exchange(state_->callback, nullptr), std::exchange(state_->options.onEnd, nullptr));
}

bool Timer::isActive() const {
    return state_ && state_->active;
}

bool Timer::isPaused() const {
    return isActive() && state_->remaining;
}

int Timer::counter() const {
    return state_ ? state_->counter : 0;
}

Timer Timers::after(Milliseconds delay, Callback callback, TimerOptions options) {
    // Negative and NaN delays become zero.
    const Milliseconds period = delay > 0ms ? delay : Milliseconds{};
    Timer timer;
    // The period is stored without the speed factor, so each later tick applies the one then in
    // force.
    timer.state_ = std::make_shared<Timer::State>(
        Timer::State{*this, std::move(callback), std::move(options), period, loop_.now() + period * speed_, step_});
    timers_.push_back(timer);
    return timer;
}

void Timers::pauseAll() {
    std::ranges::for_each(timers_, &Timer::pause);
}

void Timers::resumeAll() {
    std::ranges::for_each(timers_, &Timer::resume);
}

void Timers::cancelAll() {
    // Destroying a callback may start another timer, so this repeats until the list stays empty.
    while (!timers_.empty()) {
        for (Timer& timer : std::exchange(timers_, {}))
            timer.cancel();
    }
}

void Timers::cancelRegistered() {
    // Works on a copy because a destroyed callback may change the list.
    for (Timer& timer : std::vector(timers_)) {
        if (timer.state_->options.registered) timer.cancel();
    }
}

void Timers::beginStep() {
    ++step_;
}

void Timers::fireDue() {
    std::erase_if(timers_, [](const Timer& timer) { return !timer.isActive(); });
    const auto isDue = [now = loop_.now()](const Timer& timer) { return timer.state_->isDue(now); };
    std::vector<Timer> due;
    std::ranges::copy_if(timers_, std::back_inserter(due), isDue);
    std::ranges::stable_sort(due, {}, [](const Timer& timer) { return timer.state_->due; });
    for (const Timer& timer : due) {
        // Asks again, since an earlier callback may have paused or cancelled this one.
        if (isDue(timer)) tick(timer);
    }
}

void Timers::tick(Timer timer) {
    Timer::State& state = *timer.state_;
    ++state.counter;
    const bool last = state.options.count > kEndless && state.counter >= state.options.count;
    state.active = !last;
    // Armed again before the callback, which may pause or cancel it.
    const Milliseconds wait = state.period * speed_;
    // With a wait of 100 and a due time of 1000, firing at 1030 gives 1100, which keeps the
    // rhythm; firing at 1250 gives 1350, which skips the missed ticks.
    state.due = (state.due + wait > loop_.now() ? state.due : loop_.now()) + wait;
    state.armedInStep = step_;

    loop_.protect([&] { call(state.callback); });
    if (!last) return;
    // A cancel during the last tick has cleared `onEnd`, so nothing runs here then.
    loop_.protect([&] { call(state.options.onEnd); });
    timer.cancel();
}

}  // namespace engine
