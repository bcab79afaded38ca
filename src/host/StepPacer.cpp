/*
 * Counts the steps that have fallen due and moves the due time past them, or gives up a long
 * backlog.
 */
#include "host/StepPacer.hpp"

#include <cmath>

namespace host {

int StepPacer::takeSteps(engine::Milliseconds now) {
    if (now < due_) return 0;
    // If a step took 10, due at 100 and asked at 125, this gives 1 + 2 = 3, and the next is due at
    // 130.
    const double steps = 1 + std::floor((now - due_) / engine::kStep);
    if (steps > kMostStepsAtOnce) {
        due_ = now + engine::kStep;
        return 1;
    }
    due_ += steps * engine::kStep;
    return static_cast<int>(steps);
}

}  // namespace host
