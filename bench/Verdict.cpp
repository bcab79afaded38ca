/*
 * Turns the outcomes of a bench run into one verdict, a line of text and an exit code. `judge`
 * gets its line in two halves, from `notHeld` and `tooBusy`, which both draw their misses from
 * `missed`, split by `waitsAccountFor`. That split compares the time a miss took, from
 * `Limit::missedBy`, with the most that the waits can explain, from `CoreWaits::accountable`. An
 * empty half means that there is nothing of its kind, and `judge` chooses the verdict by that.
 */
#include "Verdict.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace bench {
namespace {

/// A benchmark's limit as the verdict names it.
struct Named {
    const BenchmarkOutcome* outcome;
    const Limit* limit;
};

std::string lasting(engine::Milliseconds time) {
    if (time < engine::Milliseconds(1000)) return fmt::format("{:.3g} ms", time.count());
    return fmt::format("{:.1f} s", time.count() / 1000);
}

/// Three figures, but whole from a thousand on.
std::string valueOf(double value) {
    return std::abs(value) < 1000 ? fmt::format("{:.3g}", value) : fmt::format("{:.0f}", value);
}

std::string missOf(const Limit& limit) {
    return fmt::format("{} is {}, beyond {:g}", limit.figure, valueOf(limit.value), limit.limit);
}

/// The missed limits that the waits account for, or the others.
std::vector<Named> missed(std::span<const BenchmarkOutcome> outcomes, bool accounted) {
    // The result points into the caller's outcomes, so it must not outlive them. The misses of one
    // outcome stay next to each other, which `tooBusy` needs to group them.
    std::vector<Named> missed;
    for (const BenchmarkOutcome& outcome : outcomes) {
        for (const Limit& limit : outcome.limits) {
            if (!limit.held() && waitsAccountFor(limit, outcome.waits) == accounted)
                missed.push_back({&outcome, &limit});
        }
    }
    return missed;
}

std::string notHeld(std::span<const BenchmarkOutcome> outcomes) {
    std::vector<std::string> notHeld;
    for (const BenchmarkOutcome& outcome : outcomes) {
        if (outcome.failure) notHeld.push_back(fmt::format("{} failed ({})", outcome.benchmark, *outcome.failure));
    }
    // A miss that is no time lands here too, whatever the waits were, and is named without the
    // times.
    for (const auto& [outcome, limit] : missed(outcomes, false)) {
        std::string named = fmt::format("{} {}", outcome->benchmark, missOf(*limit));
        if (limit->inTime) {
            named += fmt::format(", {} in all, where the waits for a core account for {} at most",
                                 lasting(limit->missedBy()), lasting(outcome->waits.accountable()));
        }
        notHeld.push_back(std::move(named));
    }
    return notHeld.empty() ? "" : fmt::format("Not held: {}.", fmt::join(notHeld, "; "));
}

std::string tooBusy(std::span<const BenchmarkOutcome> outcomes) {
    // By benchmark, in the order in which they ran, as a benchmark's figures are reported together.
    std::vector<std::string> benchmarks;
    const std::vector<Named> unjudged = missed(outcomes, true);
    for (auto first = unjudged.begin(); first != unjudged.end();) {
        // Compares addresses and not names, so two outcomes of the same name stay apart. `first`
        // matches itself, so `end` lies past it and the outer loop moves on.
        const auto end =
            std::find_if(first, unjudged.end(), [&](const Named& named) { return named.outcome != first->outcome; });
        std::vector<std::string> figures;
        for (auto named = first; named != end; ++named) {
            figures.push_back(fmt::format("{} ({} in all)", missOf(*named->limit), lasting(named->limit->missedBy())));
        }
        benchmarks.push_back(fmt::format("{}, whose waits account for {}: {}", first->outcome->benchmark,
                                         lasting(first->outcome->waits.accountable()), fmt::join(figures, ", ")));
        first = end;
    }
    if (benchmarks.empty()) return "";
    return fmt::format(
        "Too busy to judge, as other programs kept the bench waiting for a core for longer than each miss took: {}. "
        "Run it again when the machine is quieter.",
        fmt::join(benchmarks, "; "));
}

}  // namespace

engine::Milliseconds Limit::missedBy() const {
    if (held() || !inTime) return {};
    // A value of 18 against a limit of 16, with 100 occurrences of a 1 ms unit, took (18 - 16) *
    // 100 * 1 = 200 ms.
    return (value - limit) * inTime->occurrences * inTime->unit;
}

engine::Milliseconds CoreWaits::accountable() const {
    if (blockedWhileTimed) return std::min(others, *blockedWhileTimed);
    // With 5 ms of its own, 40 ms of the others and 10 ms blocked, this gives 5 + min(40, 10) = 15
    // ms.
    return own + std::min(others, ownBlocked);
}

bool waitsAccountFor(const Limit& limit, const CoreWaits& waits) {
    // Without the test of `inTime` a count's miss would pass, as `missedBy` gives zero for it. A
    // miss exactly as long as the waits is still accounted for.
    return !limit.held() && limit.inTime && limit.missedBy() <= waits.accountable();
}

Judgement judge(std::span<const BenchmarkOutcome> outcomes) {
    const std::string notHeldLine = notHeld(outcomes);
    const std::string tooBusyLine = tooBusy(outcomes);
    // A single failure or unexplained miss decides the verdict, however many misses the waits do
    // explain.
    if (!notHeldLine.empty()) {
        return {Verdict::NotHeld, tooBusyLine.empty() ? notHeldLine : notHeldLine + " " + tooBusyLine};
    }
    std::size_t limits = 0;
    for (const BenchmarkOutcome& outcome : outcomes)
        limits += outcome.limits.size();
    if (!tooBusyLine.empty()) {
        // No unexplained miss is left at this point, so the rest held: 5 limits with 2 missed
        // leave 3. The missed ones are among those counted, so the subtraction cannot wrap.
        const std::size_t held = limits - missed(outcomes, true).size();
        if (held == 0) return {Verdict::TooBusy, tooBusyLine};
        return {Verdict::TooBusy, fmt::format("{} The other {} held.", tooBusyLine,
                                              held == 1 ? "limit" : fmt::format("{} limits", held))};
    }
    if (limits == 0) return {Verdict::Held, "No benchmark that ran has a limit."};
    return {Verdict::Held, limits == 1 ? "The one limit held." : fmt::format("All {} limits held.", limits)};
}

int exitCodeOf(Verdict verdict) {
    switch (verdict) {
        case Verdict::Held: return 0;
        case Verdict::NotHeld: return 1;
        case Verdict::TooBusy: return 3;
    }
    // A value outside the enumerators counts as not held.
    return 1;
}

}  // namespace bench
