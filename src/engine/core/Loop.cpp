/*
 * Derives the application's clock from the device's by subtracting suspended time, and handles
 * errors and delayed releases.
 */
#include "engine/core/Loop.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"

namespace engine {

Loop::Loop(const Clock& clock, Log& log) : clock_(clock), log_(log) {}

Milliseconds Loop::now() const {
    return suspendedAt_.value_or(clock_.monotonic()) - timeSuspended_;
}

void Loop::setSuspended(bool suspended) {
    if (suspended == isSuspended()) return;
    if (suspended) {
        suspendedAt_ = clock_.monotonic();
    } else {
        // Suspended at 500 and resumed at 800, this adds 300, so `now` gives 600 when the clock
        // reads 900.
        timeSuspended_ += clock_.monotonic() - *suspendedAt_;
        suspendedAt_.reset();
    }
}

void Loop::report(const UnhandledErrorEvent& error) {
    log_.print("Runtime error: " + error.errorMessage);
    // An error in a listener of errors is only logged.
    if (reporting_) return;
    // `dispatch` sends what a listener throws back into `report`, which would otherwise recurse.
    reporting_ = true;
    dispatch(error);
    reporting_ = false;
}

void Loop::releaseLater(std::shared_ptr<const void> object) {
    if (object) released_.push_back(std::move(object));
}

void Loop::releaseNow() {
    // Destructors may queue further objects, so this repeats until none are left.
    while (!released_.empty()) {
        const auto leaving = std::exchange(released_, {});
    }
}

}  // namespace engine
