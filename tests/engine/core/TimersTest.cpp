/*
 * Drives timers, loop events and listener lists step by step on a clock that moves only when told.
 * Most tests let callbacks append to one list of notes and then compare the whole list, so they
 * check order as well as number. A step takes a sixtieth of a second, and the times below are
 * chosen around that length. Errors thrown by callbacks are collected by the host and must be
 * taken from it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Error.hpp"
#include "engine/core/Timers.hpp"
#include "support/TestHost.hpp"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The members build on each other in this order: the timers belong to the host's runtime. The
// callbacks from note() hold the fixture itself, so they must not outlive it.
class TimersTest : public testing::Test {
protected:
    Callback note(std::string what) {
        return [this, what] { notes.push_back(what); };
    }

    support::TestHost host;
    Timers& timers = host.runtime().timers();
    std::vector<std::string> notes;
};

TEST_F(TimersTest, FireEarliestFirstAndNeverInTheStepThatStartedThem) {
    timers.after(10ms, note("late"));
    // This timer starts last but is due first. The one it starts in turn has no wait either, yet
    // it is left for the following step.
    timers.after(0ms, [&] {
        notes.emplace_back("early");
        timers.after(0ms, note("nested"));
    });
    EXPECT_THAT(notes, IsEmpty());
    host.step();
    EXPECT_THAT(notes, ElementsAre("early", "late"));
    host.step();
    EXPECT_THAT(notes, ElementsAre("early", "late", "nested"));
}

TEST_F(TimersTest, ARepeatingTimerKeepsItsRateButFiresAtMostOnceAStep) {
    const Timer offBeat = timers.every(25ms, [] {});
    const Timer second = timers.every(1s, [] {});
    const Timer fast = timers.every(1ms, [] {});
    // A minute is 3600 steps. The 25 ms timer fires 60 / 0.025 = 2400 times, though its period is
    // no whole number of steps; the 1 ms timer is held to one firing a step.
    host.wait(60s);
    EXPECT_EQ(offBeat.counter(), 2400);
    EXPECT_EQ(second.counter(), 60);
    EXPECT_EQ(fast.counter(), 3600);
}

TEST(TimersAfterAStall, BuildNoBacklog) {
    ManualClock clock(0s);
    Log log;
    Loop loop(clock, log);
    Timers timers(loop);
    const Timer timer = timers.every(100ms, [] {});
    for (int step = 1; step <= 605; ++step) {
        clock.step();
        // For 599 steps the clock runs while no timer is looked at. At step 600, 10 s or a hundred
        // periods have passed, but only one firing follows. The five further steps add about 83
        // ms, less than the next period.
        if (step < 600) continue;
        timers.beginStep();
        timers.fireDue();
    }
    EXPECT_EQ(timer.counter(), 1);
}

TEST_F(TimersTest, APauseKeepsTheRemainingTimeAndACountedTimerEndsOnce) {
    Timer timer = timers.after(100ms, note("tick"), {.count = 2, .onEnd = note("end")});
    host.wait(150ms);
    // The first tick came at 100 ms, so 50 ms of the second wait are left. After resuming, 33 ms
    // are too short, and one more step completes them.
    timer.pause();
    host.wait(1s);
    timer.resume();
    host.wait(33ms);
    EXPECT_THAT(notes, ElementsAre("tick"));
    host.step();
    EXPECT_THAT(notes, ElementsAre("tick", "tick", "end"));
    EXPECT_FALSE(timer.isActive());
}

TEST_F(TimersTest, ACallbackMayCancelItselfOrOneThatIsDueOrThrow) {
    Timer self;
    Timer other;
    // The callback reads its captured string after cancelling its own timer, so the closure must
    // stay alive until the call returns. All these timers are due in the first step, and the
    // cancelled one must be skipped even so.
    self = timers.every(1ms, [&, held = std::string(100, 'x')] {
        self.cancel();
        other.cancel();
        notes.push_back(held.substr(99));
    });
    other = timers.after(2ms, note("cancelled"));
    // A throw uses up one firing but does not end the timer, hence two errors, and the timer after
    // it still runs.
    timers.after(3ms, [] { throw Error("boom"); }, {.count = 2});
    timers.after(4ms, note("survivor"));
    host.wait(100ms);
    EXPECT_THAT(notes, ElementsAre("x", "survivor"));
    EXPECT_THAT(host.takeUnhandledErrors(), ElementsAre("boom", "boom"));
}

TEST_F(TimersTest, TheSpeedScalesNewWaitsAndAnswersSurviveTheCancellingOfRegisteredTimers) {
    timers.after(1ms, note("registered"));
    timers.nextStep(note("answer"));
    timers.cancelRegistered();
    timers.after(200ms, note("normal"));
    // Only waits started after this call are shortened: the earlier 200 ms timer is still waiting
    // after 100 ms, while the later one has fired.
    timers.setSpeed(Timers::kFast);
    timers.after(200ms, note("fast"));
    host.wait(100ms);
    EXPECT_THAT(notes, ElementsAre("answer", "fast"));
}

TEST_F(TimersTest, TimeStandsStillWhileSuspendedAndTheEventsComeBeforeTimersAndFrames) {
    Runtime& runtime = host.runtime();
    const auto system = runtime.loop().subscribe<SystemEvent>([&](const SystemEvent& event) {
        // The array follows the order of the event type's enumerators; at() throws if a value lies
        // beyond it.
        notes.emplace_back(std::array{"start", "open", "suspend", "resume", "exit"}.at(static_cast<int>(event.type)));
    });
    const auto frames = runtime.loop().subscribe<FrameEvent>(
        [&](const FrameEvent& frame) { notes.push_back(fmt::format("{:.0f} ms", frame.elapsed.count())); });
    timers.after(0ms, note("timer"));
    timers.after(20ms, note("timer"));
    timers.after(1s, note("too early"));

    host.step();
    runtime.suspend();
    // These 5 s do not count for the timers. The 20 ms timer fires in the first step after
    // resuming, and the 1 s timer not at all.
    host.wait(5s);
    runtime.resume();
    host.step();
    runtime.exit();
    // The second exit adds no further event.
    runtime.exit();
    EXPECT_THAT(notes,
                ElementsAre("start", "open", "timer", "17 ms", "suspend", "resume", "open", "timer", "17 ms", "exit"));
}

TEST_F(TimersTest, AListenerThatThrowsKeepsNoOtherFromHearingEvenOneOfErrors) {
    Loop& loop = host.runtime().loop();
    const auto first = loop.subscribe<FrameEvent>([](const FrameEvent&) { throw Error("first"); });
    const auto second = loop.subscribe<FrameEvent>([&](const FrameEvent&) { notes.emplace_back("second"); });
    // An error thrown while an error is being reported goes to the log, not out as another event,
    // which would call this listener again without end.
    const auto errors = loop.subscribe<UnhandledErrorEvent>([](const UnhandledErrorEvent&) { throw Error("again"); });
    host.step();
    EXPECT_THAT(notes, ElementsAre("second"));
    EXPECT_THAT(host.takeUnhandledErrors(), ElementsAre("first"));
    EXPECT_EQ(host.logged("again"), 1);
}

TEST(ListenersTest, BearAdditionsRemovalsAndTheirOwnDestructionWhileTheyDispatch) {
    auto listeners = std::make_unique<Listeners<void()>>();
    std::string calls;
    Subscription first;
    Subscription second;
    first = listeners->subscribe([&] {
        first.reset();
        second.reset();
        listeners->add([&] {
            listeners.reset();
            calls += "d";
        });
        listeners->add([&] { calls += "e"; });
        calls += "a";
    });
    second = listeners->subscribe([&] { calls += "b"; });
    const Subscription outliving = listeners->subscribe([&] { calls += "c"; });

    // The first listener removes itself and "b", so "b" is skipped in this same pass. The two it
    // adds wait for the next pass, which leaves "ac".
    listeners->dispatch();
    EXPECT_EQ(calls, "ac");
    // Now "c" runs, then "d" destroys the list from within. Dispatching must stop there without
    // touching the list, so "e" stays out. The subscription to "c" ends later still, when its list
    // is gone.
    listeners->dispatch();
    EXPECT_EQ(calls, "accd");
}

}  // namespace
}  // namespace engine
