/// How long steps take, in memory that does not grow with their number.
#pragma once

#include <map>

#include "engine/core/Time.hpp"

namespace drive {

class StepStats {
public:
    void add(engine::Milliseconds time);
    /// Adds the steps of `other`.
    void merge(const StepStats& other);

    long long count() const { return count_; }
    /// The time that `share` of the steps stayed within, to the microsecond; 0 without steps.
    engine::Milliseconds percentile(double share) const;

private:
    std::map<std::chrono::microseconds, long long> histogram_;
    long long count_ = 0;
};

/// Of this process.
double residentMegabytes();
/// The most that this process has held resident since it began.
double peakResidentMegabytes();

}  // namespace drive
