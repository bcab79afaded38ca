/// Delayed and repeating calls. Every one can be paused with the time that it still has to wait.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Listeners.hpp"
#include "engine/core/Time.hpp"

namespace engine {

class Loop;

/// As a count of ticks or of runs: until cancelled.
inline constexpr int kEndless = 0;

/// A handle. Dropping it leaves the timer running; every operation is harmless once the timer has ended.
class Timer {
public:
    Timer() = default;

    void pause();
    void resume();
    void cancel();

    /// Running or paused.
    bool isActive() const;
    bool isPaused() const;
    /// Ticks done so far.
    int counter() const;

private:
    friend class Timers;
    struct State;
    std::shared_ptr<State> state_;
};

struct TimerOptions {
    int count = 1;
    /// Called once, after the last tick.
    Callback onEnd;
    /// Whether `Timers::cancelRegistered` reaches the timer.
    bool registered = true;
};

/// A timer never fires inside the call that starts it, nor in the step in which another timer started it. A repeating
/// one counts from its due time, fires at most once a step and builds no backlog.
class Timers {
public:
    /// Factors on every wait that is armed while they are in force.
    static constexpr double kNormal = 1, kFast = 0.5, kSlow = 2;

    explicit Timers(Loop& loop) : loop_(loop) {}
    ~Timers() { cancelAll(); }

    Timer after(Milliseconds delay, Callback callback, TimerOptions options = {});
    Timer every(Milliseconds period, Callback callback) {
        return after(period, std::move(callback), {.count = kEndless});
    }
    /// For answers that must not arrive inside the call that asked.
    Timer nextStep(Callback callback) { return after(0ms, std::move(callback), {.registered = false}); }

    void setSpeed(double factor) { speed_ = factor; }
    void pauseAll();
    void resumeAll();
    void cancelAll();
    void cancelRegistered();

    /// Marks the start of a step: timers started from here on wait for the next one.
    void beginStep();
    /// Fires the timers that are due, earliest first.
    void fireDue();

private:
    friend class Timer;
    void tick(Timer timer);

    Loop& loop_;
    double speed_ = kNormal;
    long long step_ = 0;
    std::vector<Timer> timers_;
};

}  // namespace engine
