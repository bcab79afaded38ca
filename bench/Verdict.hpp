/// The verdict on a run of the bench, from the limits that each benchmark held its figures to and how long the machine
/// kept its threads waiting for a core. A missed limit is too busy to judge only where those waits can account for the
/// time that the miss took; every other miss is not held.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"

namespace bench {

/// Every limit held; one was not held, or a benchmark failed; or limits were missed only where the machine's waits for
/// a core account for the misses.
enum class Verdict { Held, NotHeld, TooBusy };

/// How a figure's miss adds up in time, for a figure that waits for a core can move.
struct InTime {
    /// What one unit of the figure takes: a millisecond for a time; for a ratio, the time of what it is a ratio of.
    engine::Milliseconds unit{1};
    /// How many of the timed things must each have taken that much longer for the figure to miss by it: one for the
    /// longest step, every step for a figure of each.
    double occurrences = 1;
};

/// A figure that a benchmark held to a limit.
struct Limit {
    std::string figure;
    double value = 0;
    double limit = 0;
    /// None for a count, a size or a share of the processor, which no wait for a core moves.
    std::optional<InTime> inTime;

    bool held() const { return value <= limit; }
    /// The time that the miss took, in all; zero when it held, or when it is no time.
    engine::Milliseconds missedBy() const;
};

/// How long the bench's threads waited for a core while a benchmark ran.
struct CoreWaits {
    /// The benchmark's own thread, which times its figures: how long it waited for a core, and how long it neither ran
    /// nor waited for one, asleep or blocked on the disk, a lock or another thread.
    engine::Milliseconds own{};
    engine::Milliseconds ownBlocked{};
    /// The process's other threads, the ended ones too.
    engine::Milliseconds others{};
    /// Where it timed its figures with stopwatches: how long it was blocked inside them. The stopwatches leave its own
    /// waits out, and what it waited for outside them is in none of its figures.
    std::optional<engine::Milliseconds> blockedWhileTimed;

    /// What may account for the time that a miss took: its own waits that its times hold, and the other threads' as
    /// far as it was blocked while it timed, for only then can it have waited for them.
    engine::Milliseconds accountable() const;
};

/// What one benchmark gave the verdict.
struct BenchmarkOutcome {
    std::string benchmark;
    std::vector<Limit> limits;
    /// Why it failed, when it did.
    std::optional<std::string> failure;
    CoreWaits waits;
};

struct Judgement {
    Verdict verdict = Verdict::Held;
    /// One line: every limit that was not held and every benchmark that failed, then every missed limit that the waits
    /// account for; or that all held.
    std::string line;
};

/// Whether the waits of the benchmark's threads can account for the miss of `limit`.
bool waitsAccountFor(const Limit& limit, const CoreWaits& waits);

Judgement judge(std::span<const BenchmarkOutcome> outcomes);

/// 0 when all held, 1 when one was not held, 3 when the machine was too busy to judge.
int exitCodeOf(Verdict verdict);

}  // namespace bench
