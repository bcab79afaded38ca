#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Verdict.hpp"

namespace bench {
namespace {

using namespace std::chrono_literals;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// A time of each of `iterations`, such as their median.
Limit eachIteration(std::string figure, double value, double limit, double iterations) {
    return {.figure = std::move(figure), .value = value, .limit = limit, .inTime = InTime{.occurrences = iterations}};
}

/// How long a benchmark's own thread waited for a core and was blocked, how long its other threads waited, and how
/// long it was blocked inside its stopwatches, where it timed with them.
struct Waited {
    engine::Milliseconds own{};
    engine::Milliseconds blocked{};
    engine::Milliseconds others{};
    std::optional<engine::Milliseconds> blockedWhileTimed;
};

BenchmarkOutcome ran(std::string benchmark, std::vector<Limit> limits, const Waited& waited) {
    return {.benchmark = std::move(benchmark),
            .limits = std::move(limits),
            .waits = {.own = waited.own,
                      .ownBlocked = waited.blocked,
                      .others = waited.others,
                      .blockedWhileTimed = waited.blockedWhileTimed}};
}

struct Case {
    const char* name;
    BenchmarkOutcome outcome;
    /// What a script reads: 0 held, 1 not held, 3 too busy to judge.
    int exitCode;
};

// A missed limit is too busy to judge only where the waits that its figure's time can hold cover the time that the
// miss took: the benchmark's own waits for a core, but for those that its stopwatches left out, and its other threads'
// as far as it was blocked, waiting for them or for anything else, while it timed. Every other miss is not held. The
// figures are those of runs kept to two cores beside busy loops, and of a quieter machine.
TEST(VerdictTest, AMissIsTooBusyToJudgeOnlyWhereTheWaitsAccountForIt) {
    const Case cases[] = {
        // The launch's one first frame, while its thread waited far longer for a core than it missed by.
        {"first frame on a busy machine",
         ran("desktopRun", {eachIteration("firstFrameMs", 4415, 400, 1)}, {.own = 8s, .blocked = 20s, .others = 15s}),
         3},
        // Each commit 8 ms over, while the threads that commit it waited 13 ms for a core in each.
        {"commits on a busy machine",
         ran("fileCommit", {eachIteration("medianMs", 16.2, 8, 900)}, {.own = 450ms, .blocked = 20s, .others = 11s}),
         3},
        {"waits that just cover it", ran("busyStep", {eachIteration("medianMs", 0.5, 0.3, 1000)}, {.own = 200ms}), 3},
        {"waits just short of it", ran("busyStep", {eachIteration("medianMs", 0.5, 0.3, 1000)}, {.own = 199ms}), 1},
        // A step that waited for a commit whose thread waited for a core.
        {"a step that waited for a busy thread",
         ran("storePurchase", {eachIteration("longestStepMs", 9, 4, 1)},
             {.own = 900ms, .blocked = 20s, .others = 800ms, .blockedWhileTimed = 300ms}),
         3},
        // A 2 ms sleep in every step: 2 ms over in each of 7,200 steps, where the other threads waited 0.6 s.
        {"planted sleep on a busy machine",
         ran("busyStep", {eachIteration("medianMs", 2.25, 0.3, 7200)},
             {.own = 15.7s, .blocked = 16.2s, .others = 614ms, .blockedWhileTimed = 14.4s}),
         1},
        // 2 ms of processor time in every step: the steps were hardly ever blocked, so they waited for no other thread.
        {"planted work on a busy machine",
         ran("busyStep", {eachIteration("medianMs", 2.35, 0.3, 7200)},
             {.own = 169s, .blocked = 1.3s, .others = 20s, .blockedWhileTimed = 50ms}),
         1},
        // 20 ms more in every sync, a commit 173 ms over, where its threads waited 17 ms for a core in each.
        {"slower syncs on a busy machine",
         ran("fileCommit", {eachIteration("medianMs", 181, 8, 900)}, {.own = 469ms, .blocked = 172s, .others = 14.6s}),
         1},
        {"a miss on a quieter machine",
         ran("busyStep", {eachIteration("medianMs", 0.45, 0.3, 7200)},
             {.own = 20ms, .blocked = 54ms, .others = 21ms, .blockedWhileTimed = 40ms}),
         1},
        // The stopwatches leave out the steps' own waits, which cannot account for their miss a second time.
        {"own waits of timed steps",
         ran("busyStep", {eachIteration("medianMs", 0.5, 0.3, 7200)},
             {.own = 2000ms, .others = 100ms, .blockedWhileTimed = 5s}),
         1},
        {"a count, which no wait moves",
         ran("busyStep", {{.figure = "drawCalls", .value = 41, .limit = 40}}, {.own = 3600s}), 1},
        {"every limit held", ran("busyStep", {eachIteration("medianMs", 0.1, 0.3, 7200)}, {.own = 3600s}), 0},
    };
    for (const Case& each : cases) {
        const Judgement judgement = judge(std::span(&each.outcome, 1));
        EXPECT_EQ(exitCodeOf(judgement.verdict), each.exitCode) << each.name << ": " << judgement.line;
    }
}

TEST(VerdictTest, ABenchmarkThatFailedIsNotHeldHoweverBusyTheMachine) {
    BenchmarkOutcome failed = ran("stepThatBuys/simulator", {eachIteration("longestStepMs", 9, 4, 1)}, {.own = 3600s});
    failed.failure = "not every tap bought";
    const Judgement judgement = judge(std::span(&failed, 1));
    EXPECT_EQ(judgement.verdict, Verdict::NotHeld);
    EXPECT_THAT(judgement.line, StartsWith("Not held: stepThatBuys/simulator failed (not every tap bought)."));
}

// The line names what was not held with the time that its miss took against the waits, then what the waits account
// for, by benchmark; the verdict is the worse of the two.
TEST(VerdictTest, TheLineNamesEachMissWithTheWaitsThatItWasJudgedBy) {
    const std::vector<BenchmarkOutcome> outcomes{
        ran("busyStep",
            {eachIteration("medianMs", 2.29, 0.3, 7200),
             eachIteration("p99Ms", 2.9, 1, 72),
             {.figure = "drawCalls", .value = 18, .limit = 40}},
            {.own = 2000ms, .blocked = 15s, .others = 2800ms, .blockedWhileTimed = 14s}),
        ran("desktopRun", {eachIteration("firstFrameMs", 1700, 400, 1)}, {.own = 9800ms}),
    };
    const Judgement both = judge(outcomes);
    EXPECT_EQ(both.verdict, Verdict::NotHeld);
    EXPECT_EQ(both.line,
              "Not held: busyStep medianMs is 2.29, beyond 0.3, 14.3 s in all, where the waits for a core account for "
              "2.8 s at most. Too busy to judge, as other programs kept the bench waiting for a core for longer than "
              "each miss took: busyStep, whose waits account for 2.8 s: p99Ms is 2.9, beyond 1 (137 ms in all); "
              "desktopRun, whose waits account for 9.8 s: firstFrameMs is 1700, beyond 400 (1.3 s in all). Run it "
              "again when the machine is quieter.");

    const Judgement busyOnly = judge(std::span(outcomes).subspan(1));
    EXPECT_EQ(busyOnly.verdict, Verdict::TooBusy);
    EXPECT_THAT(busyOnly.line, AllOf(StartsWith("Too busy to judge"), Not(HasSubstr("Not held")),
                                     Not(HasSubstr("held")), HasSubstr("desktopRun")));

    const std::vector<BenchmarkOutcome> busyAndHeld{
        ran("desktopRun",
            {eachIteration("firstFrameMs", 1700, 400, 1), {.figure = "mbOverBareWindow", .value = 82, .limit = 100}},
            {.own = 9800ms}),
        ran("timeTravel", {eachIteration("longestStepMs", 1.2, 50, 1)}, {.own = 30ms}),
    };
    EXPECT_THAT(judge(busyAndHeld).line,
                HasSubstr("Run it again when the machine is quieter. The other 2 limits held."));
    EXPECT_EQ(judge(std::span(busyAndHeld).subspan(1)).line, "The one limit held.");
}

}  // namespace
}  // namespace bench
