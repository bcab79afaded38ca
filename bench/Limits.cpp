/*
 * Figures reported inside a benchmark wait in a static map until the reporter, called once that
 * benchmark's runs end, takes them together with the core waits counted since the previous report.
 * Each iteration run then becomes an outcome for the verdict, carrying those limits and waits.
 * Copies of the runs get the same waits as counters, for the console and for the file reporter.
 */
#include "Limits.hpp"

#include <algorithm>
#include <iostream>
#include <map>

#include <fmt/format.h>
#include <unistd.h>

namespace bench {
namespace {

/// What the running benchmark has reported, by figure: the benchmarks are free functions, and the reporter collects
/// this after each. A benchmark that is run again to settle its number of iterations reports again; its last report
/// counts.
std::map<std::string, Limit>& pending() {
    static std::map<std::string, Limit> limits;
    return limits;
}

void reportLimit(benchmark::State& state, Limit limit) {
    // A limit of 1.2 on `ratio` shows as `ratio(<=1.2)` when held and as `ratio(BEYOND 1.2)` when
    // not.
    state.counters[fmt::format("{}({}{:g})", limit.figure, limit.held() ? "<=" : "BEYOND ", limit.limit)] = limit.value;
    pending().insert_or_assign(limit.figure, std::move(limit));
}

benchmark::ConsoleReporter::OutputOptions consoleOptions() {
    return isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None;
}

}  // namespace

void report(benchmark::State& state, const char* name, double figure, double limit) {
    std::optional<InTime> inTime;
    if (std::string_view(name).ends_with("Ms")) {
        // A miss counts once per iteration: 41 iterations give 41 occurrences, and 0 is raised to
        // 1.
        inTime = InTime{.occurrences = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1))};
    }
    reportLimit(state, {.figure = name, .value = figure, .limit = limit, .inTime = inTime});
}

void report(benchmark::State& state, const char* name, double figure, double limit, const InTime& inTime) {
    reportLimit(state, {.figure = name, .value = figure, .limit = limit, .inTime = inTime});
}

void progress(std::string_view benchmark, std::string_view part, int done, int total) {
    std::cout.flush();
    std::cerr << fmt::format("{}: {} {} of {}\n", benchmark, part, done, total);
}

LimitsReporter::LimitsReporter() : ConsoleReporter(consoleOptions()) {}

bool LimitsReporter::ReportContext(const Context& context) {
    // Restarted here so that waits during start-up are not charged to the first benchmark.
    sinceLastRun_ = {};
    return ConsoleReporter::ReportContext(context);
}

void LimitsReporter::ReportRuns(const std::vector<Run>& runs) {
    // The benchmarks run one after another, and each is reported as soon as it ends.
    lastWaits_ = sinceLastRun_.waits();
    sinceLastRun_ = {};
    ConsoleReporter::ReportRuns(withWaits(runs));
    GetOutputStream().flush();
    // Emptied as it is read, or the next benchmark's outcome would inherit these figures.
    const auto reported = std::exchange(pending(), {});
    for (const Run& run : runs) {
        // Aggregates, such as a mean over repetitions, would judge the same iterations twice.
        if (run.run_type != Run::RT_Iteration) continue;
        BenchmarkOutcome& outcome =
            outcomes_.emplace_back(BenchmarkOutcome{.benchmark = run.benchmark_name(), .waits = lastWaits_});
        // A benchmark that stops with an error before reporting a limit still leaves an outcome,
        // with its failure.
        if (run.error_occurred) outcome.failure = run.error_message;
        for (const auto& [figure, limit] : reported)
            outcome.limits.push_back(limit);
    }
}

std::vector<LimitsReporter::Run> LimitsReporter::withWaits(const std::vector<Run>& runs) const {
    std::vector<Run> shown = runs;
    for (Run& run : shown) {
        if (run.run_type != Run::RT_Iteration) continue;
        run.counters["waitedForACoreMs"] = lastWaits_.own.count();
        run.counters["blockedMs"] = lastWaits_.ownBlocked.count();
        run.counters["othersWaitedForACoreMs"] = lastWaits_.others.count();
        if (lastWaits_.blockedWhileTimed) run.counters["blockedWhileTimedMs"] = lastWaits_.blockedWhileTimed->count();
    }
    return shown;
}

bool FileWithWaits::ReportContext(const Context& context) {
    // The library sets streams on this wrapper alone; `format_` needs them before its context, or
    // it would write to standard output.
    format_->SetOutputStream(&GetOutputStream());
    format_->SetErrorStream(&GetErrorStream());
    return format_->ReportContext(context);
}

}  // namespace bench
