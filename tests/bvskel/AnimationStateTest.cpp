/*
 * Drives an AnimationState over a skeleton of one bone and checks which callbacks arrive, in which
 * order, and where the bone ends up. The fixture's callbacks write into one shared log. A step
 * moves time with update, poses the skeleton with apply, then hands over and empties that log, so
 * an expectation covers what was logged since the previous step. The position is read from the
 * skeleton and therefore shows the last apply, not the last change of animation.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvskel/AnimationState.hpp"
#include "engine/core/Error.hpp"
#include "engine/skeleton/MixTable.hpp"
#include "engine/skeleton/Skeleton.hpp"
#include "engine/skeleton/SkeletonReader.hpp"

namespace bvskel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The three moving animations hold the bone at an x of their own, so x tells which one shows or
// how two are blended: 150 would be halfway from "a" to "b". "still" has neither keys nor a
// duration.
constexpr const char* kFile = R"({"bones": [{"name": "b"}], "animations": {
    "a": {"duration": 2, "bones": {"b": {"translate": [[0, 100, 0]]}}, "events": [[1, "one"], [1, "two"]]},
    "b": {"duration": 1, "bones": {"b": {"translate": [[0, 200, 0]]}}},
    "c": {"duration": 1, "bones": {"b": {"translate": [[0, 300, 0]]}}},
    "still": {}}})";

class AnimationStateTest : public testing::Test {
protected:
    AnimationStateTest() {
        state.onStart = [this](TrackEntry& entry, int) { log.push_back("start " + entry.animation->name); };
        state.onEnd = [this](TrackEntry& entry, int) { log.push_back("end " + entry.animation->name); };
        state.onComplete = [this](TrackEntry& entry, int, int count) {
            log.push_back(fmt::format("complete {} {}", entry.animation->name, count));
        };
        state.onEvent = [this](TrackEntry&, int, const engine::SkeletonEvent& event) { log.push_back(event.name); };
    }

    /// Gives what was reported since the last step.
    std::vector<std::string> step(double seconds) {
        advance(seconds);
        return std::exchange(log, {});
    }
    void advance(double seconds) {
        state.update(seconds);
        state.apply(skeleton);
    }
    double x() const { return skeleton.bones()[0].local.position.x; }

    // The order of these members matters: the skeleton and the mixes are built from the data, and
    // the state from the mixes.
    std::shared_ptr<const engine::SkeletonData> data = engine::readSkeletonData(kFile, "test.json", 1);
    engine::Skeleton skeleton{data};
    engine::MixTable mixes{data};
    AnimationState state{mixes};
    std::vector<std::string> log;
};

TEST_F(AnimationStateTest, CompletesThenEndsAndTheHigherTrackWins) {
    state.setAnimationByName(0, "a", true);
    state.setAnimationByName(2, "b", false);
    EXPECT_THAT(step(0), ElementsAre("start a", "start b"));
    // "b" lasts 1 second and completes here at 1.25, but it keeps its track until the next step,
    // which reports its end.
    EXPECT_THAT(step(1.25), ElementsAre("one", "two", "complete b 1"));
    EXPECT_EQ(x(), 200);
    EXPECT_EQ(state.maxTrack(), 2);
    EXPECT_THAT(step(0.25), ElementsAre("end b"));
    EXPECT_EQ(state.maxTrack(), 0);
    EXPECT_THAT(step(0.75), ElementsAre("complete a 1"));
    // "a" goes from 2.25 to 4.25, past its events at 3 and its second completion at 4.
    EXPECT_THAT(step(2), ElementsAre("one", "two", "complete a 2"));
    state.clearTracks();
    EXPECT_THAT(step(1), ElementsAre("end a"));
    EXPECT_EQ(state.maxTrack(), -1);
    EXPECT_THAT([&] { state.setAnimationByName(0, "z", false); },
                testing::ThrowsMessage<engine::Error>("Animation not found: z"));
}

TEST_F(AnimationStateTest, ALoopWithoutLengthCompletesAtEveryLaterApply) {
    state.setAnimationByName(0, "still", true);
    EXPECT_THAT(step(0), ElementsAre("start still"));
    EXPECT_THAT(step(0.51), ElementsAre("complete still 30"));
    // The count follows the elapsed time, so a step of zero seconds gives 30 again.
    EXPECT_THAT(step(0), ElementsAre("complete still 30"));
}

TEST_F(AnimationStateTest, CrossFadesFromWhicheverEntryShowsMore) {
    mixes.setMix("a", "b", 0.5);
    mixes.setMix("b", "c", 0.5);
    // After 0.125 of the 0.5 seconds "a" still shows 75%, so "c" fades in from 100 and is at 200
    // halfway. After 0.375 "b" shows 75%, and halfway from 200 to 300 is 250.
    for (const auto& [fadedFor, expected] : {std::pair{0.125, 200.0}, std::pair{0.375, 250.0}}) {
        state.setAnimationByName(0, "a", true);
        state.setAnimationByName(0, "b", true);
        advance(fadedFor);
        EXPECT_EQ(x(), 100 + 200 * fadedFor);
        state.setAnimationByName(0, "c", true);
        advance(0.25);
        EXPECT_EQ(x(), expected);
        advance(0.25);
        EXPECT_EQ(x(), 300);
        EXPECT_EQ(state.getCurrent(0)->previous, nullptr);
    }
}

TEST_F(AnimationStateTest, QueuedEntriesStartAtTheEndLessTheMix) {
    mixes.setMix("a", "b", 0.5);
    // The track is empty, so the delay of 5 seconds does not hold "a" back.
    state.addAnimationByName(0, "a", false, 5);
    // Without a delay "b" is due at 2 - 0.5 = 1.5 seconds. The second step reaches that time and
    // the third makes the change, as an entry gives way one step after its time is reached. That
    // is also why a step of zero seconds starts "c".
    state.addAnimationByName(0, "b", false);
    state.addAnimationByName(0, "c", true, 0.25);
    EXPECT_THAT(step(1.25), ElementsAre("start a", "one", "two"));
    EXPECT_THAT(step(0.25), IsEmpty());
    EXPECT_THAT(step(0.25), ElementsAre("end a", "start b"));
    EXPECT_THAT(step(0.25), IsEmpty());
    EXPECT_THAT(step(0), ElementsAre("end b", "start c"));
}

TEST_F(AnimationStateTest, CallbacksMayApplyTheStateAgainWithoutRepeats) {
    const auto entry = state.setAnimationByName(0, "a", false);
    entry->onEvent = [&](TrackEntry&, int, const engine::SkeletonEvent&) { state.apply(skeleton); };
    entry->onComplete = [&](TrackEntry&, int, int) {
        state.setAnimationByName(1, "c", true);
        advance(0);
    };
    entry->onEnd = [&](TrackEntry&, int) { state.setAnimationByName(0, "b", true); };
    // The entry's own callback runs before the state's. Its onComplete therefore starts "c" and,
    // through the nested advance, ends "a" before "complete a 1" is logged; in the same way "start
    // b" comes before "end a".
    EXPECT_THAT(step(2), ElementsAre("start a", "one", "two", "start c", "start b", "end a", "complete a 1"));
    EXPECT_EQ(state.getCurrent(0)->animation->name, "b");
}

}  // namespace
}  // namespace bvskel
