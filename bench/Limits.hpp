/// The limits that the benchmarks hold their figures to, and how far a long one has come. A run ends with a verdict
/// that names every limit that was not held, and every one that the machine was too busy to judge.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "Stopwatch.hpp"
#include "Verdict.hpp"

namespace bench {

/// Reports a figure under a name that says whether it is within `limit`, and counts it towards the verdict. A figure
/// whose name ends in "Ms" is a time in milliseconds of each of the benchmark's iterations, such as their median;
/// others are counts, sizes or shares, which no wait for a core moves.
void report(benchmark::State& state, const char* name, double figure, double limit);
/// The same for a figure whose miss adds up in time as `inTime` says: a longest step's once, a ratio's in the time of
/// what it is a ratio of.
void report(benchmark::State& state, const char* name, double figure, double limit, const InTime& inTime);

/// Prints, on the standard error, that a long benchmark has done `done` of its `total` parts: "eightHours: hour 3 of
/// 8".
void progress(std::string_view benchmark, std::string_view part, int done, int total);

/// Prints what the console reporter prints, with how long each benchmark's threads waited for a core, and keeps the
/// limits that each reported for the verdict.
class LimitsReporter final : public benchmark::ConsoleReporter {
public:
    LimitsReporter();

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

    Judgement judgement() const { return judge(outcomes_); }
    /// The runs with the waits of the benchmark that it reported last, as counters.
    std::vector<Run> withWaits(const std::vector<Run>& runs) const;

private:
    std::vector<BenchmarkOutcome> outcomes_;
    CoreWaitsSince sinceLastRun_;
    CoreWaits lastWaits_;
};

/// Writes what `format` writes, to the file that the options name, with the waits that `limits` took for each
/// benchmark: the display's reporter hears of a benchmark first.
class FileWithWaits final : public benchmark::BenchmarkReporter {
public:
    FileWithWaits(std::unique_ptr<benchmark::BenchmarkReporter> format, const LimitsReporter& limits)
        : format_(std::move(format)), limits_(limits) {}

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override { format_->ReportRuns(limits_.withWaits(runs)); }
    void Finalize() override { format_->Finalize(); }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> format_;
    const LimitsReporter& limits_;
};

}  // namespace bench
