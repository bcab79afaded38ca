/// Keeps a real-time loop at 60 steps a second, whatever the screen's refresh rate.
#pragma once

#include "engine/core/Time.hpp"

namespace host {

class StepPacer {
public:
    /// After a longer stall the lost steps are given up.
    static constexpr int kMostStepsAtOnce = 4;

    explicit StepPacer(engine::Milliseconds now) : due_(now) {}

    /// How many steps to run now; they count as done.
    int takeSteps(engine::Milliseconds now);
    engine::Milliseconds untilNextStep(engine::Milliseconds now) const { return due_ - now; }

private:
    engine::Milliseconds due_;
};

}  // namespace host
