/*
 * Checks when tweens read their start, how they move values, and which callbacks run when they
 * end, are cancelled or lose their target. Each test starts tweens on a node or a plain number,
 * lets the host's time run in steps of a sixtieth of a second, and compares the values and the
 * callbacks noted in a string.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Error.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Tweens.hpp"
#include "support/TestHost.hpp"

namespace engine {
namespace {

class TweensTest : public testing::Test {
protected:
    /// Adds the four callbacks, which write down their names.
    TweenParams noted(TweenParams params) {
        params.onStart = [this] { calls += "start "; };
        params.onRepeat = [this] { calls += "repeat "; };
        params.onComplete = [this] { calls += "complete "; };
        params.onCancel = [this] { calls += "cancel "; };
        return params;
    }

    support::TestHost host;
    Tweens& tweens = host.runtime().tweens();
    Ref<Rect> node = host.stage().add<Rect>(Point{10, 20}, Size{40, 40});
    std::string calls;
};

TEST_F(TweensTest, ReadsItsStartWhenTheDelayEndsFollowsItsEasingAndLandsExactly) {
    tweens.to(*node, noted({.x = 0.3, .width = 80, .time = 200ms, .delay = 100ms, .easing = easing::inQuad}));
    host.wait(50ms);
    EXPECT_EQ(calls, "");
    // Moved during the delay, so the tween must start from 100.3 rather than from the 10 at its
    // creation.
    node->setX(100.3);
    host.wait(150ms);
    // Halfway, inQuad gives 0.25: 100.3 - 100 * 0.25 = 75.3 for x and 40 + 40 * 0.25 = 50 for the
    // width.
    EXPECT_NEAR(node->x(), 75.3, 1e-6);
    EXPECT_NEAR(node->width(), 50, 1e-6);
    host.wait(100ms);
    // Compared exactly, because adding the change to the start could miss 0.3 by a rounding error.
    EXPECT_EQ(node->position(), (Point{0.3, 20}));
    EXPECT_EQ(calls, "start complete ");
}

TEST_F(TweensTest, DeltaIterationsRestartFromTheSameValue) {
    tweens.to(*node, noted({.y = 10, .delta = true, .time = 100ms, .iterations = 3}));
    host.wait(250ms);
    // Halfway through the third round: 20 + 5. Rounds that added up would give 45.
    EXPECT_NEAR(node->y(), 25, 1e-6);
    host.wait(50ms);
    EXPECT_EQ(node->y(), 30);
    EXPECT_EQ(calls, "start repeat repeat complete ");
}

TEST_F(TweensTest, FromJumpsAtOnceAndComesBackAndAPauseHoldsIt) {
    Tween tween = tweens.from(*node, {.x = 110, .time = 100ms});
    EXPECT_EQ(node->x(), 110);
    host.wait(50ms);
    tween.pause();
    host.wait(1s);
    tween.resume();
    host.step();
    // Three steps before the pause and one after make four of the six in 100ms. The paused second
    // does not count.
    EXPECT_NEAR(node->x(), 110 - 100.0 * 4 / 6, 1e-6);
    // Just more than the two steps that are left.
    host.wait(34ms);
    EXPECT_EQ(node->x(), 10);
}

TEST_F(TweensTest, AnyNumberFollowsACustomEasingEvenBackToItsStart) {
    double value = 5;
    const auto thereAndBack = [](double t, double duration, double start, double change) {
        // Rises to the target at half time and returns to the start, so the last value must come
        // from the easing and not from the target of 9.
        return start + change * (1 - std::abs(2 * t / duration - 1));
    };
    tweens.run({.values = {{[&] { return value; }, [&](double next) { value = next; }, 9}},
                .time = 200ms,
                .easing = thereAndBack});
    host.wait(100ms);
    EXPECT_NEAR(value, 9, 1e-6);
    host.wait(100ms);
    EXPECT_EQ(value, 5);
}

TEST_F(TweensTest, OneWithoutDurationWaitsForTheNextStepAlsoWhenAnotherStartsIt) {
    // The tween started in onComplete must wait for the following step; otherwise x would already
    // be 2 after the first.
    tweens.to(*node, {.x = 1, .time = 0ms, .onComplete = [&] { tweens.to(*node, {.x = 2, .time = 0ms}); }});
    EXPECT_EQ(node->x(), 10);
    host.step();
    EXPECT_EQ(node->x(), 1);
    host.step();
    EXPECT_EQ(node->x(), 2);
}

TEST_F(TweensTest, OnCancelRunsOnceInsideTheCancelAndNeverAfterCompletion) {
    Tween cancelled = tweens.to(*node, noted({.x = 100}));
    cancelled.cancel();
    // No step has run, so the cancel itself calls onCancel, and onStart was never due.
    EXPECT_EQ(calls, "cancel ");
    cancelled.cancel();

    TweenParams params = noted({.y = 100, .time = 10ms});
    // By the time onComplete runs, the tween no longer counts as running, so cancelling everything
    // on the node does not call its onCancel.
    params.onComplete = [&] { tweens.cancelAllOf(*node); };
    tweens.to(*node, params);
    host.wait(1s);
    EXPECT_EQ(calls, "cancel start ");
    EXPECT_EQ(node->position(), (Point{10, 100}));
}

TEST_F(TweensTest, EndsSilentlyWithItsTargetAndHoldsNothingAfterwards) {
    const std::weak_ptr<Node> memory = node;
    tweens.to(*node, {.alpha = 0, .time = 50ms, .onComplete = [held = node] { held->removeSelf(); }});
    // Endless, and its callback owns the node: only dropping the callbacks when the node is
    // removed lets the memory go.
    tweens.to(*node, {.y = 0, .iterations = kEndless, .onRepeat = [held = node] {}});
    Tween longer = tweens.to(*node, noted({.x = 100, .time = 100ms}));
    node.reset();
    host.wait(1s);
    longer.cancel();
    // The removal after 50ms ends the longer tween without onComplete or onCancel, and the later
    // cancel finds nothing to do.
    EXPECT_EQ(calls, "start ");
    EXPECT_TRUE(memory.expired());
}

TEST_F(TweensTest, OneWhoseEasingThrowsIsReportedOnceAndTheOthersGoOn) {
    tweens.to(*node, {.x = 0, .easing = [](double, double, double, double) -> double { throw Error("boom"); }});
    tweens.to(*node, {.y = 0});
    host.wait(1s);
    // One entry for a whole second of steps shows that the failing tween is dropped after its
    // first throw.
    EXPECT_THAT(host.takeUnhandledErrors(), testing::ElementsAre("boom"));
    EXPECT_EQ(node->y(), 0);
}

}  // namespace
}  // namespace engine
