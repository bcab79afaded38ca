/// Times a stretch of code as it would run on a machine of its own: the time on the clock, less what this thread spent
/// waiting for a core while other programs had them all. A preemption then decides no step's time, while a wait for the
/// disk, a lock or another thread still counts in full.
#pragma once

#include <chrono>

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

class Stopwatch {
public:
    // What was waited before is read first, so that reading it is not timed.
    Stopwatch() : waited_(waitedForACore()), start_(std::chrono::steady_clock::now()) {}

    /// Since it was made, on the clock.
    engine::Milliseconds onTheClock() const { return std::chrono::steady_clock::now() - start_; }
    /// Since it was made, less the time that this thread waited for a core meanwhile.
    engine::Milliseconds working() const {
        const engine::Milliseconds clock = onTheClock();
        return clock - (waitedForACore() - waited_);
    }

private:
    engine::Milliseconds waited_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace bench
