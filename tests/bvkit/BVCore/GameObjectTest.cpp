/*
 * Tests how game objects pass their state to their children and what they do with the timers,
 * tweens and listeners they own, followed by the library's tweens and the chronometer. Callbacks
 * append short marks to one shared string, which taken() reads and empties, so each expectation
 * covers what happened since the last one. The marks are + for start, - for stop, | for pause and
 * > for resume. The order within the string is part of what is tested.
 */
#include <gmock/gmock.h>

#include "bvkit/BVCore/BVChronometer.hpp"
#include "bvkit/BVCore/BVColorTransition.hpp"
#include "bvkit/BVCore/BVCompatibleTransition.hpp"
#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/scene/Shapes.hpp"
#include "support/TestHost.hpp"

namespace bvkit {
namespace {

class GameObjectTest : public testing::Test {
protected:
    // The text is captured by copy, as the argument is gone by the time the callback runs.
    Callback noting(std::string what) {
        return [this, what] { calls += what + ' '; };
    }
    GameObjectCallbacks named(const std::string& name) {
        return {noting(name + "+"), noting(name + "-"), noting(name + "|"), noting(name + ">")};
    }
    std::string taken() { return std::exchange(calls, {}); }

    support::TestHost host;
    BVCore core{host.runtime()};
    Ref<engine::Rect> box = host.stage().add<engine::Rect>(Point{}, Size{10, 10});
    std::string calls;
};

TEST_F(GameObjectTest, PassesItsStateDownTheTreeInOrder) {
    BVGameObject parent(core, named("p")), child(core, named("c")), late(core, named("l"));
    parent.gameObject_insert(child);
    // Pausing an object that was never started does nothing, and neither does the second start
    // below.
    parent.gameObject_pause();
    EXPECT_EQ(taken(), "");
    parent.gameObject_start();
    parent.gameObject_start();
    EXPECT_EQ(taken(), "p+ c+ ");
    // Start goes from the parent down, while pause and stop reach the child first.
    parent.gameObject_pause();
    EXPECT_EQ(taken(), "c| p| ");
    // An object inserted under a paused parent is first started and then paused, so it never gets
    // the one without the other.
    parent.gameObject_insert(late);
    EXPECT_EQ(taken(), "l+ l| ");
    late.gameObject_removeSelf();
    parent.gameObject_stop();
    // A paused tree is resumed before it is stopped, which gives each callback its partner. The
    // removed object is no longer part of the tree and stays paused.
    EXPECT_EQ(taken(), "p> c> c- p- ");
    EXPECT_EQ(late.gameObject_state(), kStatePaused);
}

/// Notes each change as + - | >, with what it carried.
class Carrier final : public BVGameObjectWith<std::string> {
public:
    Carrier(BVCore& core, std::string& calls, GameObjectNotifications notifications = {})
        : BVGameObjectWith(core, {}, std::move(notifications)), calls_(calls) {}

private:
    void onStart() override { calls_ += "+ "; }
    void onStop() override { calls_ += "- "; }
    void onPause() override { calls_ += "| "; }
    void onResume() override { calls_ += "> "; }
    void onStart(const std::string& how) override { calls_ += "+" + how + ' '; }
    void onStop(const std::string& how) override { calls_ += "-" + how + ' '; }
    void onPause(const std::string& how) override { calls_ += "|" + how + ' '; }
    void onResume(const std::string& how) override { calls_ += ">" + how + ' '; }

    std::string& calls_;
};

TEST_F(GameObjectTest, PassesTheArgumentsOfAnOperationToItsCallbacksButNotToTheChildren) {
    BVGameObject parent(core);
    Carrier child(core, calls), grandchild(core, calls);
    // With noAutoSync the insertion leaves the states alone, so the child can be started by itself
    // under a parent that is not running.
    child.gameObject_insert(grandchild, {.noAutoSync = true});
    parent.gameObject_insert(child, {.noAutoSync = true});
    child.gameObject_start("fast");
    // The child receives "fast" but the grandchild is started without it.
    EXPECT_EQ(taken(), "+fast + ");
    child.gameObject_pause("a");
    child.gameObject_stop("b");
    // Stopping a paused object resumes it first, and that resume carries the argument of the stop:
    // ">b" and not ">a".
    EXPECT_EQ(taken(), "| |a >b > - -b ");
    // A stopped object can be started again. This start comes from the parent, so neither object
    // receives an argument.
    parent.gameObject_start();
    child.gameObject_pause();
    EXPECT_EQ(taken(), "+ + | | ");
}

TEST_F(GameObjectTest, ALifecycleSignalPassesItsPayloadOnAndTeardownNamesTheStop) {
    const GameObjectNotifications signals{.pause = "kP", .resume = "kR", .teardown = "kT"};
    Carrier object(core, calls, signals);
    BVGameObject plain(core, named("o"), signals);
    object.gameObject_start();
    plain.gameObject_start();
    EXPECT_EQ(taken(), "+ o+ ");
    core.notification.notify(Signal<std::string>{"kP"}, "x");
    // Both objects are paused already, so the repeated signal leaves no mark.
    core.notification.notify(Signal<std::string>{"kP"}, "again");
    core.notification.notify(Signal<std::string>{"kR"}, "y");
    EXPECT_EQ(taken(), "o| |x >y o> ");  // the newest listener first
    // No stop signal was named. Teardown runs the stop instead and hands its payload over like
    // one.
    core.notification.notify(Signal<std::string>{"kT"}, "z");
    EXPECT_EQ(taken(), "o- -z ");
    EXPECT_EQ(plain.gameObject_state(), kStateDead);
}

TEST_F(GameObjectTest, ALifecycleSignalWithAPayloadThatOneObjectDoesNotTakeStillReachesEveryObject) {
    std::vector<std::string> reported;
    core.errors.connect([&](const std::string& description) { reported.push_back(description); });
    const GameObjectNotifications signals{.pause = "kP", .stop = "kS"};
    Carrier older(core, calls, signals);
    BVGameObject plain(core, named("o"), signals);
    Carrier newer(core, calls, signals);
    const std::array<BVGameObject*, 3> objects{&older, &plain, &newer};
    for (BVGameObject* object : objects)
        object->gameObject_start();
    // Throws away the marks of the three starts.
    taken();

    // The carriers take a string, so the int cannot be passed on, but they must pause all the
    // same. The plain object takes no payload and has nothing to report.
    core.notification.notify(Signal<int>{"kP"}, 7);
    EXPECT_EQ(taken(), "| o| | ");  // the carriers pause as without a payload
    // A signal without a payload also counts as a mismatch for the carriers. All three are paused,
    // so each resumes before it stops.
    core.notification.notify(Signal<>{"kS"});
    EXPECT_EQ(taken(), "> - o> o- > - ");
    for (const BVGameObject* object : objects)
        EXPECT_EQ(object->gameObject_state(), kStateDead);
    const std::string pauseReport =
        "WARNING : BVGameObject : kP was sent with another payload than the object takes; it pauses without it";
    const std::string stopReport =
        "WARNING : BVGameObject : kS was sent with another payload than the object takes; it stops without it";
    // Two carriers and two signals make four reports.
    EXPECT_THAT(reported, testing::ElementsAre(pauseReport, pauseReport, stopReport, stopReport));
    EXPECT_EQ(host.logged(pauseReport), 2);
}

TEST_F(GameObjectTest, HoldsItsTimersAndTweensWhilePausedAndEndsEverythingOnStop) {
    constexpr Signal<> kPing{"kPing"};
    BVGameObject object(core, {}, {.pause = "kPause", .resume = "kResume"});
    object.gameObject_start();
    object.startTimer(1000ms, noting("tick"), kEndless);
    object.transitionTo(*box, {.x = 100, .time = 2000ms, .onCancel = noting("cancel")});
    object.listen(kPing, noting("ping"));

    host.wait(400ms);
    core.notification.notify(Signal<>{"kPause"});
    // Started while the object is paused, this timer has not run out when the object stops, and
    // must end with it.
    object.startTimer(9000ms, noting("anonymous"));
    host.wait(5s);
    core.notification.notify(Signal<>{"kResume"});
    // The running time is 400 + 580 = 980 ms, just short of the timer's 1000. The 5 s of the pause
    // do not count.
    host.wait(580ms);
    EXPECT_EQ(taken(), "");
    host.step();
    object.notify(kPing);
    EXPECT_EQ(taken(), "tick ping ");
    // After 1000 of 2000 ms the tween is halfway, at 100 / 2 = 50, so it was held for the same
    // stretch as the timer.
    EXPECT_NEAR(box->x(), 50, 1e-6);

    object.gameObject_stop();
    object.notify(kPing);
    // Longer than either timer would need. The cancel mark is all that may appear, and the second
    // ping goes unheard.
    host.wait(10s);
    EXPECT_EQ(taken(), "cancel ");
}

TEST_F(GameObjectTest, ReplacesWhatIsHeldUnderAName) {
    BVGameObject object(core);
    object.startTimer("t", 100ms, noting("first"));
    object.pauseTimer("t");
    // Takes the place of the paused timer, so resuming all timers does not bring "first" back.
    object.startTimer("t", 100ms, noting("second"));
    object.resumeAllTimers();
    object.transitionTo(*box, {.x = 1, .onCancel = noting("replaced")}, "move");
    // Tweens started through the object and through this function share the same names, so this
    // one cancels the move in x. The box therefore ends at x = 0 and y = 7.
    performTransition(object, *box, {.y = 7, .onComplete = noting("moved")}, "move");
    host.wait(1s);
    EXPECT_EQ(taken(), "replaced second moved ");
    EXPECT_EQ(box->position(), (Point{0, 7}));
}

TEST_F(GameObjectTest, MayRestartOrDestroyItselfInsideItsOwnCallbacks) {
    BVGameObject parent(core), sibling(core, named("s"));
    std::unique_ptr<BVGameObject> object;
    const auto destroy = [&] { object.reset(); };

    // The object is destroyed in its own start, while the parent is still going through its
    // children. The sibling after it must be started nonetheless.
    object = std::make_unique<BVGameObject>(core, GameObjectCallbacks{.onStart = destroy});
    parent.gameObject_insert(*object);
    parent.gameObject_insert(sibling);
    parent.gameObject_start();
    EXPECT_EQ(taken(), "s+ ");

    object = std::make_unique<BVGameObject>(core, named("o"));
    // The parent is running, so the insertion starts the object at once.
    parent.gameObject_insert(*object);
    const auto restart = [&] {
        // This stop ends the endless timer whose callback is running, so the restart happens once.
        // The tween then completes and destroys the object before the 600 ms timer can note
        // anything.
        object->gameObject_stop();
        object->gameObject_start();
        object->transitionTo(*box, {.x = 5, .onComplete = destroy});
        object->startTimer(600ms, noting("too late"));
    };
    object->startTimer(10ms, restart, kEndless);
    host.wait(2s);
    EXPECT_EQ(taken(), "o+ o- o+ ");
    EXPECT_EQ(object, nullptr);
    // The parent must have let go of the destroyed child, or this stop would reach freed memory.
    parent.gameObject_stop();
}

TEST_F(GameObjectTest, OwnTweensBounceAndMirrorTheirFractions) {
    std::vector<double> fractions;
    core.transitionImproved().to(*box, {.x = 100,
                                        .time = 200ms,
                                        .delay = 100ms,
                                        .transition = easing::inQuad,
                                        .loopCount = 1,
                                        .loopDirection = LoopDirection::Bounce,
                                        .onStart = noting("start"),
                                        .onComplete = noting("complete"),
                                        .onStop = noting("stop"),
                                        .onLoop = noting("loop"),
                                        .onFrac = {{0.25, [&](double fraction) { fractions.push_back(fraction); }}}});
    host.wait(200ms);
    // Of the 200 ms, 100 went into the delay. Halfway through the tween inQuad gives 0.5 * 0.5 =
    // 0.25, hence x = 25.
    EXPECT_NEAR(box->x(), 25, 1e-6);
    host.wait(1s);
    EXPECT_EQ(box->x(), 0);
    EXPECT_EQ(taken(), "start loop stop complete ");
    // On the way back the fraction is mirrored, so the listener set at 0.25 is told 1 - 0.25 =
    // 0.75.
    EXPECT_THAT(fractions, testing::ElementsAre(0.25, 0.75));
}

TEST_F(GameObjectTest, OwnTweensEndOnceWhenTheyCancelThemselvesOrLoseTheirObject) {
    TransitionHandle handle;
    const auto cancel = [&] { handle.cancel(); };
    // The tween is cancelled in its onStart and again from its onStop. It must report one cancel,
    // no completion, and leave x untouched even with a time of 0.
    handle = core.transitionImproved().to(*box, {.x = 9,
                                                 .time = 0ms,
                                                 .onStart = cancel,
                                                 .onComplete = noting("done"),
                                                 .onStop = cancel,
                                                 .onCancel = noting("own")});
    host.wait(100ms);
    EXPECT_EQ(box->x(), 0);

    core.transitionImproved().from(*box, {.y = 30, .delta = true, .delay = 1s, .onCancel = noting("lost")});
    // The offset of 30 applies at once, although the tween itself waits out its delay of a second.
    EXPECT_EQ(box->y(), 30);
    box->removeSelf();
    host.wait(2s);
    EXPECT_EQ(taken(), "own lost ");
    EXPECT_EQ(host.logged("Transition Warning: Object Missing. Cancelling transition."), 1);
}

TEST_F(GameObjectTest, ColoursTweenFromWhiteToBlack) {
    box->setFillColor({1, 0, 0, 0.5});
    BVColorTransition::colorTransition(core.runtime.tweens(), *box, {.keepAlpha = true});
    host.wait(250ms);
    // The tween begins at white whatever colour the box had: green stands at 0.75 after 250 ms
    // although it was 0 before. Alpha stays at 0.5 throughout because of keepAlpha.
    EXPECT_NEAR(box->fillColor().g, 0.75, 1e-6);
    host.wait(1s);
    EXPECT_EQ(box->fillColor(), (Color{0, 0, 0, 0.5}));
}

TEST_F(GameObjectTest, AChronometerCountsOnlyRunningTimeAlsoWhenAListenerPausesIt) {
    BVChronometer countdown(core.runtime, {.countdown = true, .initialTime = 3});
    bool pausedOnce = false;
    const auto listener = core.runtime.loop().subscribe<ChronometerEvent>([&](const ChronometerEvent& event) {
        if (event.phase == ChronometerEvent::Phase::TimeUp) calls += "up ";
        // The exchange lets the pause happen on the first event alone, so that later events do not
        // stop the count again.
        if (!std::exchange(pausedOnce, true)) countdown.pause();
    });
    countdown.start();
    host.wait(5s);
    // One second was counted before the listener paused it, 3 - 1 = 2, and the rest of the 5 s
    // does not count.
    EXPECT_NEAR(countdown.time(), 2, 1e-6);
    countdown.resume();
    host.wait(3s);
    EXPECT_EQ(countdown.time(), 0);
    // The time stops at 0, but the elapsed time goes on: 1 s before the pause and 3 s after it.
    EXPECT_NEAR(countdown.elapsedTime(), 4, 1e-6);
    EXPECT_THAT(calls, testing::HasSubstr("up"));
}

}  // namespace
}  // namespace bvkit
