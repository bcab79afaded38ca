/*
 * Counts steps in a histogram keyed by whole microseconds, reads percentiles from it, and asks
 * Linux's /proc for this process's memory.
 */
#include "drive/StepStats.hpp"

#include <fstream>
#include <string>

#include <unistd.h>

namespace drive {

void StepStats::add(engine::Milliseconds time) {
    ++histogram_[std::chrono::round<std::chrono::microseconds>(time)];
    ++count_;
}

void StepStats::merge(const StepStats& other) {
    for (const auto& [time, steps] : other.histogram_)
        histogram_[time] += steps;
    count_ += other.count_;
}

// The map runs from short to long. With steps of 1, 2, 3 and 10 ms, a share of 0.5 needs 2 steps
// and gives 2 ms; 0.99 needs 3.96 and gives 10 ms.
engine::Milliseconds StepStats::percentile(double share) const {
    long long seen = 0;
    for (const auto& [time, steps] : histogram_) {
        seen += steps;
        if (static_cast<double>(seen) >= share * static_cast<double>(count_)) return time;
    }
    return {};
}

double residentMegabytes() {
    double totalPages = 0;
    double residentPages = 0;
    // The first number is read only to reach the second; a failed read leaves 0.
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double peakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string field; status >> field;) {
        double kilobytes = 0;
        if (field == "VmHWM:" && status >> kilobytes) return kilobytes / (1 << 10);
    }
    return 0;
}

}  // namespace drive
