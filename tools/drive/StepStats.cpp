#include "drive/StepStats.hpp"

namespace drive {

void StepStats::add(engine::Milliseconds time) {
    ++histogram_[std::chrono::round<std::chrono::microseconds>(time)];
    ++count_;
}

engine::Milliseconds StepStats::percentile(double share) const {
    long long seen = 0;
    for (const auto& [time, steps] : histogram_) {
        seen += steps;
        if (static_cast<double>(seen) >= share * static_cast<double>(count_)) return time;
    }
    return {};
}

}  // namespace drive
