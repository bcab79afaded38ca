/// The limits that the benchmarks hold their figures to, and how far a long one has come. A run ends with a verdict
/// that names every limit that was not held, and every one that the machine was too busy to judge.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "Stopwatch.hpp"

namespace bench {

/// Every limit held; one was not held, or a benchmark failed; or limits were missed only while other programs kept
/// the bench waiting for a core too long for their figures to tell anything about the game.
enum class Verdict { Held, NotHeld, TooBusy };

/// Reports a figure under a name that says whether it is within `limit`, and counts it towards the verdict.
void report(benchmark::State& state, const char* name, double figure, double limit);

/// Prints, on the standard error, that a long benchmark has done `done` of its `total` parts: "eightHours: hour 3 of
/// 8".
void progress(std::string_view benchmark, std::string_view part, int done, int total);

/// Prints what the console reporter prints, with how much of its time each benchmark waited for a core, and keeps the
/// limits that each reported for the verdict.
class LimitsReporter final : public benchmark::ConsoleReporter {
public:
    LimitsReporter();

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

    /// One line: every limit that was not held and every benchmark that failed, then every limit missed that the
    /// machine was too busy to judge; or that all held.
    std::string verdict() const;
    Verdict outcome() const;

private:
    struct Outcome {
        std::string benchmark;
        std::string figure;
        double value;
        double limit;
        /// Of the time that the benchmark's thread was ready to run, the share that it waited for a core.
        double waitedShare;

        /// "medianMs is 2.3, beyond 0.3".
        std::string missedBy() const;
    };
    struct Failure {
        std::string benchmark;
        std::string message;
    };

    /// The limits missed where the machine left the bench enough of a core to judge them, or the others.
    std::vector<Outcome> missed(bool judged) const;
    /// The parts of the verdict, each empty when it has nothing to name.
    std::string notHeld() const;
    std::string tooBusy() const;

    std::vector<Outcome> outcomes_;
    std::vector<Failure> failures_;
    CoreTime sinceLastRun_;
};

}  // namespace bench
