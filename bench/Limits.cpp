#include "Limits.hpp"

#include <algorithm>
#include <iostream>
#include <map>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <unistd.h>

namespace bench {
namespace {

struct Limit {
    double figure;
    double limit;
};

/// What the running benchmark has reported, by figure: the benchmarks are free functions, and the reporter collects
/// this after each. A benchmark that is run again to settle its number of iterations reports again; its last report
/// counts.
std::map<std::string, Limit>& pending() {
    static std::map<std::string, Limit> limits;
    return limits;
}

bool holds(double figure, double limit) {
    return figure <= limit;
}

benchmark::ConsoleReporter::OutputOptions consoleOptions() {
    return isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None;
}

}  // namespace

void report(benchmark::State& state, const char* name, double figure, double limit) {
    state.counters[fmt::format("{}({}{:g})", name, holds(figure, limit) ? "<=" : "BEYOND ", limit)] = figure;
    pending().insert_or_assign(name, Limit{figure, limit});
}

void progress(std::string_view benchmark, std::string_view part, int done, int total) {
    std::cout.flush();
    std::cerr << fmt::format("{}: {} {} of {}\n", benchmark, part, done, total);
}

LimitsReporter::LimitsReporter() : ConsoleReporter(consoleOptions()) {}

void LimitsReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    GetOutputStream().flush();
    const auto reported = std::exchange(pending(), {});
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration) continue;
        if (run.error_occurred) failures_.push_back({run.benchmark_name(), run.error_message});
        for (const auto& [figure, limit] : reported) {
            outcomes_.push_back({run.benchmark_name(), figure, limit.figure, limit.limit});
        }
    }
}

bool LimitsReporter::held() const {
    return failures_.empty() &&
           std::ranges::all_of(outcomes_, [](const Outcome& outcome) { return holds(outcome.value, outcome.limit); });
}

std::string LimitsReporter::verdict() const {
    std::vector<std::string> missed;
    for (const Failure& failure : failures_) {
        missed.push_back(fmt::format("{} failed ({})", failure.benchmark, failure.message));
    }
    for (const Outcome& outcome : outcomes_) {
        if (holds(outcome.value, outcome.limit)) continue;
        missed.push_back(fmt::format("{} {} is {:.3g}, beyond {:g}", outcome.benchmark, outcome.figure, outcome.value,
                                     outcome.limit));
    }
    if (!missed.empty()) return fmt::format("Not held: {}.", fmt::join(missed, "; "));
    if (outcomes_.empty()) return "No benchmark that ran has a limit.";
    return outcomes_.size() == 1 ? "The one limit held." : fmt::format("All {} limits held.", outcomes_.size());
}

}  // namespace bench
