/// The limits that the benchmarks hold their figures to, and how far a long one has come. A run ends with a verdict
/// that names every limit that was not held.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

/// Reports a figure under a name that says whether it is within `limit`, and counts it towards the verdict.
void report(benchmark::State& state, const char* name, double figure, double limit);

/// Prints, on the standard error, that a long benchmark has done `done` of its `total` parts: "eightHours: hour 3 of
/// 8".
void progress(std::string_view benchmark, std::string_view part, int done, int total);

/// Prints what the console reporter prints, and keeps the limits that each benchmark reported for the verdict.
class LimitsReporter final : public benchmark::ConsoleReporter {
public:
    LimitsReporter();

    void ReportRuns(const std::vector<Run>& runs) override;

    /// One line: every limit that was not held and every benchmark that failed, or that all held.
    std::string verdict() const;
    /// Whether every limit was held and no benchmark failed.
    bool held() const;

private:
    struct Outcome {
        std::string benchmark;
        std::string figure;
        double value;
        double limit;
    };
    struct Failure {
        std::string benchmark;
        std::string message;
    };

    std::vector<Outcome> outcomes_;
    std::vector<Failure> failures_;
};

}  // namespace bench
