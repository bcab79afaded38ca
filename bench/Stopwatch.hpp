/// Times a stretch of code as it would run on a machine of its own: the time on the clock, less what this thread spent
/// waiting for a core while other programs had them all. A preemption then decides no step's time, while a wait for the
/// disk, a lock or another thread still counts in full. And how long all the bench's threads waited for a core, for the
/// verdict to tell a busy machine from a slow game.
#pragma once

#include <chrono>

#include "Verdict.hpp"
#include "engine/core/Time.hpp"

namespace bench {

/// How long this thread has run on a core, and waited for one while ready to run, since it began, as the kernel's
/// scheduler counts them; zero where it does not.
struct CoreTime {
    engine::Milliseconds ran{};
    engine::Milliseconds waited{};
};
CoreTime coreTime();

/// How long this thread has waited for a core since it began.
inline engine::Milliseconds waitedForACore() {
    return coreTime().waited;
}

/// How long this thread and the process's others, the ended ones too, have waited for a core since it was made.
class CoreWaitsSince {
public:
    CoreWaitsSince();

    CoreWaits waits() const;

private:
    std::chrono::steady_clock::time_point start_;
    CoreTime own_;
    engine::Milliseconds all_;
    engine::Milliseconds blockedWhileTimed_;
    long long stopwatches_;
};

class Stopwatch {
public:
    Stopwatch();
    ~Stopwatch();
    Stopwatch(const Stopwatch&) = delete;
    Stopwatch& operator=(const Stopwatch&) = delete;

    /// Since it was made, on the clock.
    engine::Milliseconds onTheClock() const { return std::chrono::steady_clock::now() - start_; }
    /// Since it was made, less the time that this thread waited for a core meanwhile.
    engine::Milliseconds working() const;

private:
    CoreTime core_;
    /// How long its thread has been blocked inside it, as far as it has told; for one inside another, the outer one
    /// tells.
    mutable engine::Milliseconds blocked_{};
    bool outermost_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace bench
