/*
 * Checks how levels, lives, experience and reaction times change, which events they send and what
 * survives a restart. The fixture gives the managers one settings store, and a restart is played
 * by building a second manager over it. Event lists are collected before the object under test is
 * built, so that changes made during construction are seen too. The timer tests move the host's
 * clock forward and compare the time counted with the time that passed.
 */
#include "GameKitTest.hpp"
#include "bvkit/BVGameKit/BVGameLevelsManager.hpp"
#include "bvkit/BVGameKit/BVGameLivesManager.hpp"
#include "bvkit/BVGameKit/BVPlayerLevelManager.hpp"
#include "bvkit/BVGameKit/BVReactionTimer.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// `saved` opens a new settings file over the library's storage, so it sees what was written out
// and not what `settings` merely holds in memory. In `threeLevels` only the middle level starts
// locked.
class ProgressionTest : public GameKitTest {
protected:
    /// What a restart would find under `key`.
    Json saved(std::string_view key) { return BVSettingsFile(core, library.tableToDisk()).read(key); }

    BVSettingsFile& settings = library.settings();
    const GameLevelsOptions threeLevels{.levels = {{"meadow"}, {"cave", true}, {"peak"}}};
};

TEST_F(ProgressionTest, LevelsOpenInOrderAndKeepTheirLocks) {
    BVGameLevelsManager levels(settings, threeLevels);
    EXPECT_EQ(saved("BVGameLevelsManager"),
              R"({"currentLevel": 1, "levels": [{"locked": false}, {"locked": true}, {"locked": false}]})"_json);
    // Level 1 has no predecessor and the next level is locked, so both calls report false and the
    // level stays. Passing true goes on to the next level in spite of its lock.
    EXPECT_FALSE(levels.goToPreviousLevel());
    EXPECT_FALSE(levels.goToNextLevel());
    levels.getLevel()->savedInfos["stars"] = 3;
    EXPECT_TRUE(levels.goToNextLevel(true));
    levels.setLevelLockedByName("peak", true);
    EXPECT_EQ(saved("BVGameLevelsManager")["levels"][0]["stars"], 3);

    BVGameLevelsManager again(settings, threeLevels);
    // Saved locks win over the configured ones. The cave was configured as locked but was opened
    // by the forced step, and the peak was configured as open but was locked by name.
    EXPECT_THAT(*again.getLevel(), testing::FieldsAre("cave", 2, 1, 3, false, testing::_));
    EXPECT_TRUE(again.getLevelForName("peak")->locked);
    // Choosing a level by name works even when it is locked. From the last level a forced step
    // still returns false. An unknown name throws, whereas an index out of range such as 7 is
    // accepted and leaves no current level.
    EXPECT_TRUE(again.setLevel("peak"));
    EXPECT_FALSE(again.goToNextLevel(true));
    EXPECT_THAT(errorOf([&] { again.setLevel("moon"); }), HasSubstr("setLevel - number expected got nil instead."));
    again.setLevel(7);
    EXPECT_FALSE(again.getLevel());
}

TEST_F(ProgressionTest, DamagedRecordsAreMendedAndTheirGoodFieldsKept) {
    // Each field is judged on its own. The impossible current level falls back to 1, and the
    // entries 7 and [] are rebuilt from the configured locks. The valid third entry is kept though
    // the configuration differs, and the 9 beyond the three levels is left alone.
    settings.write("BVGameLevelsManager", R"({"currentLevel": 1e300, "levels": [7, [], {"locked": true}, 9]})"_json);
    BVGameLevelsManager levels(settings, threeLevels);
    EXPECT_EQ(levels.savedInfos(),
              R"({"currentLevel": 1, "levels": [{"locked": false}, {"locked": true}, {"locked": true}, 9]})"_json);

    // The level is kept and the unreadable thresholds are computed again up to it. Leaving level 3
    // needs 1500 + 1980 + 2613.6 = 6093.6.
    settings.write("BVPlayerLevelManager", R"({"currentLevel": 3, "experienceForLevel": "lost"})"_json);
    BVPlayerLevelManager player(core, settings);
    EXPECT_EQ(player.getLevel(), 3);
    EXPECT_DOUBLE_EQ(player.getExperienceToLevelUp(), 1500 * (1 + 1.32 + 1.32 * 1.32));
}

TEST_F(ProgressionTest, LivesStayInTheirRangeAndEndAtTheMinimum) {
    const auto& events = collect<LivesEvent>();
    BVGameLivesManager lives(core, {.lives = 5, .maxLives = 3});
    lives.decreaseLives(10);
    lives.decreaseLives();
    lives.resetLives();
    lives.increaseLives();
    const auto is = [&](LivesEventPhase phase, double count, bool increased) {
        return testing::FieldsAre(&lives, phase, count, 5, increased);
    };
    // Construction cuts 5 lives to the maximum of 3 and reports it. Losing 10 stops at 0 and sends
    // a change, then an end. Losing one more at 0 sends only another end. The reset returns to 3
    // rather than 5, and the increase at the maximum sends nothing.
    EXPECT_THAT(events, ElementsAre(is(kLivesEventPhaseChanged, 3, false), is(kLivesEventPhaseChanged, 0, false),
                                    is(kLivesEventPhaseEnded, 0, false), is(kLivesEventPhaseEnded, 0, false),
                                    is(kLivesEventPhaseChanged, 3, true)));
}

TEST_F(ProgressionTest, ExperienceCarriesThroughLevelsAndIsSaved) {
    using Phase = PlayerLevelEvent::Phase;
    const auto& events = collect<PlayerLevelEvent>();
    BVPlayerLevelManager player(core, settings);
    player.increaseExperience(-1);
    // Level 2 needs 1500 and level 3 needs a further 1500 * 1.32 = 1980, so 3480 in total. A gain
    // of 3580 therefore passes two levels and leaves 100, which is reported last. The negative
    // gain before it sends no event.
    player.increaseExperience(3580);
    ASSERT_THAT(phasesOf(events), ElementsAre(Phase::LevelIncrease, Phase::LevelIncrease, Phase::ExperienceIncrease));
    EXPECT_THAT(events[0], testing::FieldsAre(&player, Phase::LevelIncrease, 2, 1500, 3480, 0, 1980, std::nullopt));
    EXPECT_EQ(events[2].increasedExperience, 100);

    const Json record = saved("BVPlayerLevelManager");
    EXPECT_EQ(record["currentLevel"], 3);
    EXPECT_EQ(record["currentExperienceDelta"], 100);
    EXPECT_FALSE(record.contains("maxLevel"));
    EXPECT_EQ(record["experienceProgression"], R"({"type": "kGeometricProgression", "params": {"base": 1.32}})"_json);

    // The stored thresholds stay in force even though this manager is given another rule, so level
    // 3 still needs 3480. Only the reset applies the new rule, giving 1500 + 10 = 1510, and it
    // returns the record as it was before.
    BVPlayerLevelManager again(core, settings, {.experienceProgression = {kConstantProgression, 10}});
    EXPECT_EQ(again.getExperienceForLevel(3), 3480);
    EXPECT_EQ(again.reset()["currentExperience"], 3580);
    EXPECT_EQ(again.getLevel(), 1);
    EXPECT_EQ(again.getExperienceForLevel(3), 1510);
}

TEST_F(ProgressionTest, AJumpComputesItsThresholdsUpwardUnderEachRule) {
    // Each sum adds the five spans up to level 6. The geometric rule doubles from 100 and is
    // capped at 500, so 800 becomes 500. The table has no entry after level 4, so its last value
    // of 20 serves levels 5 and 6 too.
    const std::vector<std::pair<ExperienceProgression, double>> cases{
        {{kGeometricProgression, 2, 500}, 100 + 200 + 400 + 500 + 500},
        {{kLinearProgression, 50}, 100 + 150 + 200 + 250 + 300},
        {{kConstantProgression, 30}, 100 + 4 * 30},
        {{.type = kTabledProgression, .progressionTable = {{3, 10}, {4, 20}}}, 100 + 10 + 3 * 20}};
    for (const auto& [rule, sixthThreshold] : cases) {
        BVPlayerLevelManager player(
            core, settings,
            {.key = std::to_string(rule.type), .initialExperienceToLevelUp = 100, .experienceProgression = rule});
        player.setLevel(5);
        // A negative level is ignored: the threshold stays that of level 5. The jump itself grants
        // no experience.
        player.setLevel(-1);
        EXPECT_EQ(player.getExperienceToLevelUp(), sixthThreshold) << rule.type;
        EXPECT_EQ(player.getCurrentExperience(), 0);
    }
}

TEST_F(ProgressionTest, TheHighestLevelAndEmptySpansEndAGain) {
    BVPlayerLevelManager player(core, settings, {.maxLevel = 2});
    // Level 2 begins at 1500, and the 100 beyond it are still counted. Once the highest level is
    // reached, later gains are dropped.
    player.increaseExperience(1600);
    player.increaseExperience(1e9);
    EXPECT_TRUE(player.isMaxed());
    EXPECT_EQ(player.getCurrentExperience(), 1600);

    // A span of 0 would let levels pass without using up any experience. The gain is refused with
    // an error before the level changes.
    BVPlayerLevelManager stuck(core, settings, {.key = "stuck", .experienceProgression = {kConstantProgression, 0}});
    EXPECT_THAT(errorOf([&] { stuck.increaseExperience(2000); }), HasSubstr("increment must be above 0"));
    EXPECT_EQ(stuck.getLevel(), 1);
}

class ReactionTimerTest : public GameKitTest {
protected:
    using Phase = ReactionTimerEvent::Phase;

    // The stop in the middle must have no effect on a paused timer. If it ended the run, a second
    // Stop event would appear.
    void pauseFor(Milliseconds time) {
        timer.pause();
        timer.stop();
        host.wait(time);
        timer.resume();
    }

    std::vector<ReactionTimerEvent>& events = collect<ReactionTimerEvent>();
    BVReactionTimer timer{core, {.timegoal = 2s}};
};

TEST_F(ReactionTimerTest, PausesOnBothSidesOfTheGoalDoNotCount) {
    timer.start();
    host.wait(1s);
    pauseFor(1s);
    // The time counted is 1000 + 950 = 1950 ms, just short of the goal of 2000. Had the pause
    // counted, the goal would already have been reached. The next 450 ms bring it to 2400, so the
    // reaction time is 400 even after a second pause.
    host.wait(950ms);
    EXPECT_EQ(timer.state(), kReactionTimerStateStarted);
    host.wait(450ms);
    pauseFor(300ms);
    timer.stop();
    EXPECT_THAT(phasesOf(events), ElementsAre(Phase::Start, Phase::Goal, Phase::Stop));
    EXPECT_NEAR(events.back().reactionTime.count(), 400, 1e-3);
}

TEST_F(ReactionTimerTest, EndsEarlyByTimeoutOrByReset) {
    timer.start();
    host.wait(1500ms);
    // Stopping at 1500 ms gives 1500 - 2000 = -500, so a negative value means the stop came before
    // the goal.
    timer.stop();
    timer.start();
    EXPECT_NEAR(events.back().reactionTime.count(), -500, 1e-3);
    // Eight seconds outlast the goal at 2 s and the 5 s allowed after it, so the run ends by
    // itself with a reaction time of 5000 ms.
    host.wait(8s);
    EXPECT_NEAR(timer.reactionTime().count(), 5000, 1e-3);

    timer.start();
    events.clear();
    // A reset must also cancel the goal and the timeout that lie ahead. Otherwise events would
    // still arrive during the wait.
    timer.reset();
    host.wait(8s);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(timer.reactionTime(), 0ms);
    EXPECT_EQ(timer.state(), kReactionTimerStateStoped);
}

}  // namespace
}  // namespace bvkit
