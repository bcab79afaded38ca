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

/// Past this share of its time waiting for a core, a benchmark's thread ran on a machine too busy for a missed limit to
/// say anything about the game: it waited longer than it ran, and what it waits for from its other threads, the disk
/// and the clock was slowed as well. On a machine whose other programs leave it a core, it stays under a third, the
/// most where it sleeps between short steps or shares the cores with the software renderer's threads.
constexpr double kMostWaitedShare = 0.5;

bool holds(double figure, double limit) {
    return figure <= limit;
}

/// Of the time between the two that this thread was ready to run, the share that it waited for a core.
double waitedShare(const CoreTime& before, const CoreTime& after) {
    const engine::Milliseconds ran = after.ran - before.ran;
    const engine::Milliseconds waited = after.waited - before.waited;
    return ran + waited > engine::Milliseconds::zero() ? waited / (ran + waited) : 0;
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

bool LimitsReporter::ReportContext(const Context& context) {
    sinceLastRun_ = coreTime();
    return ConsoleReporter::ReportContext(context);
}

void LimitsReporter::ReportRuns(const std::vector<Run>& runs) {
    // The benchmarks run on this thread, one after another, and each is reported as soon as it ends.
    const CoreTime now = coreTime();
    const double waited = waitedShare(std::exchange(sinceLastRun_, now), now);
    std::vector<Run> shown = runs;
    for (Run& run : shown) {
        if (run.run_type == Run::RT_Iteration) run.counters["waitedForACorePercent"] = 100 * waited;
    }
    ConsoleReporter::ReportRuns(shown);
    GetOutputStream().flush();
    const auto reported = std::exchange(pending(), {});
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration) continue;
        if (run.error_occurred) failures_.push_back({run.benchmark_name(), run.error_message});
        for (const auto& [figure, limit] : reported) {
            outcomes_.push_back({run.benchmark_name(), figure, limit.figure, limit.limit, waited});
        }
    }
}

std::vector<LimitsReporter::Outcome> LimitsReporter::missed(bool judged) const {
    std::vector<Outcome> missed;
    std::ranges::copy_if(outcomes_, std::back_inserter(missed), [judged](const Outcome& outcome) {
        return !holds(outcome.value, outcome.limit) && (outcome.waitedShare <= kMostWaitedShare) == judged;
    });
    return missed;
}

Verdict LimitsReporter::outcome() const {
    if (!failures_.empty() || !missed(true).empty()) return Verdict::NotHeld;
    return missed(false).empty() ? Verdict::Held : Verdict::TooBusy;
}

std::string LimitsReporter::verdict() const {
    std::vector<std::string> notHeld;
    for (const Failure& failure : failures_) {
        notHeld.push_back(fmt::format("{} failed ({})", failure.benchmark, failure.message));
    }
    for (const Outcome& outcome : missed(true)) {
        notHeld.push_back(fmt::format("{} {} is {:.3g}, beyond {:g}", outcome.benchmark, outcome.figure, outcome.value,
                                      outcome.limit));
    }
    std::vector<std::string> unjudged;
    for (const Outcome& outcome : missed(false)) {
        unjudged.push_back(fmt::format("{} {} is {:.3g}, beyond {:g}, waiting for a core {:.0f}% of its time",
                                       outcome.benchmark, outcome.figure, outcome.value, outcome.limit,
                                       100 * outcome.waitedShare));
    }
    const std::string tooBusy =
        unjudged.empty() ? ""
                         : fmt::format(
                               "Too busy to judge, as the machine kept the bench waiting for a core more than "
                               "{:.0f}% of the time it was ready to run: {}.",
                               100 * kMostWaitedShare, fmt::join(unjudged, "; "));
    if (!notHeld.empty()) {
        return fmt::format("Not held: {}.{}{}", fmt::join(notHeld, "; "), tooBusy.empty() ? "" : " ", tooBusy);
    }
    if (!tooBusy.empty()) {
        const std::size_t held = outcomes_.size() - unjudged.size();
        if (held == 0) return tooBusy;
        return fmt::format("{} The other {} held.", tooBusy, held == 1 ? "limit" : fmt::format("{} limits", held));
    }
    if (outcomes_.empty()) return "No benchmark that ran has a limit.";
    return outcomes_.size() == 1 ? "The one limit held." : fmt::format("All {} limits held.", outcomes_.size());
}

}  // namespace bench
