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
/// say anything about the game: it waited longer than it ran, and its other threads, and the disk that the busy
/// programs share, were slowed as well. On a machine whose other programs leave it a core, it stays under a third, the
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

std::string LimitsReporter::Outcome::missedBy() const {
    return fmt::format("{} is {:.3g}, beyond {:g}", figure, value, limit);
}

std::string LimitsReporter::notHeld() const {
    std::vector<std::string> notHeld;
    for (const Failure& failure : failures_) {
        notHeld.push_back(fmt::format("{} failed ({})", failure.benchmark, failure.message));
    }
    for (const Outcome& outcome : missed(true)) {
        notHeld.push_back(fmt::format("{} {}", outcome.benchmark, outcome.missedBy()));
    }
    return notHeld.empty() ? "" : fmt::format("Not held: {}.", fmt::join(notHeld, "; "));
}

std::string LimitsReporter::tooBusy() const {
    // By benchmark, in the order in which they ran, as a benchmark's figures are reported together.
    std::vector<std::string> benchmarks;
    const std::vector<Outcome> unjudged = missed(false);
    for (auto first = unjudged.begin(); first != unjudged.end();) {
        const auto end = std::find_if(first, unjudged.end(),
                                      [&](const Outcome& outcome) { return outcome.benchmark != first->benchmark; });
        std::vector<std::string> figures;
        for (auto outcome = first; outcome != end; ++outcome)
            figures.push_back(outcome->missedBy());
        benchmarks.push_back(fmt::format("{}, waiting for a core {:.0f}% of its time: {}", first->benchmark,
                                         100 * first->waitedShare, fmt::join(figures, ", ")));
        first = end;
    }
    if (benchmarks.empty()) return "";
    return fmt::format(
        "Too busy to judge, as other programs kept the bench waiting for a core over {:.0f}% of the time that it was "
        "ready to run: {}. Run it again when the machine is quieter.",
        100 * kMostWaitedShare, fmt::join(benchmarks, "; "));
}

std::string LimitsReporter::verdict() const {
    const std::string notHeldLine = notHeld();
    const std::string tooBusyLine = tooBusy();
    if (!notHeldLine.empty()) return tooBusyLine.empty() ? notHeldLine : notHeldLine + " " + tooBusyLine;
    if (!tooBusyLine.empty()) {
        const std::size_t held = outcomes_.size() - missed(false).size();
        if (held == 0) return tooBusyLine;
        return fmt::format("{} The other {} held.", tooBusyLine, held == 1 ? "limit" : fmt::format("{} limits", held));
    }
    if (outcomes_.empty()) return "No benchmark that ran has a limit.";
    return outcomes_.size() == 1 ? "The one limit held." : fmt::format("All {} limits held.", outcomes_.size());
}

}  // namespace bench
