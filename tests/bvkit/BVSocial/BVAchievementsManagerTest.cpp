/*
 * Posts events to the achievements manager and checks the percentages, the announcements and the
 * record that it keeps on disk. Each launch builds a new manager over the same store, which is how
 * a test plays a restart, so what a later manager knows can come only from that store.
 * Announcements arrive through the host's event loop and gather in one list for the whole test,
 * across launches.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVSocial/BVAchievementsManager.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "support/TestHost.hpp"

namespace bvkit {
namespace {

using Manager = BVAchievementsManager;
using Eval = AchievementCondition::Eval;
using testing::ElementsAre;

// The name under which the manager keeps its record; tests read it back or plant a damaged one
// there.
constexpr const char* kFile = "BVAchievementsManagerFile.json";

// Joins the ids without a separator, so "12" stands for achievements 1 and 2 together.
std::string idsOf(const AchievementList& list) {
    std::string ids;
    for (const Achievement* achievement : list)
        ids += achievement->id;
    return ids;
}

// Sets no id. The manager numbers achievements by their position in the list, starting at 1, which
// is where the ids in the expectations come from.
Achievement on(const char* event, AchievementCondition condition, int level = 0) {
    return {.level = level, .conditions = {{event, condition}}};
}

class BVAchievementsManagerTest : public testing::Test {
protected:
    // The default buffer of 9 is larger than any list here, so it holds nothing back; a test of
    // the buffer passes its own, or nullopt to leave the size to the manager. The manager is built
    // in place in the caller.
    Manager launch(std::vector<Achievement> achievements, std::optional<std::size_t> buffer = 9) {
        return {core, store, settings, analytics, {std::move(achievements), buffer}};
    }

    static double percent(const Manager& manager, std::size_t position) {
        return Manager::getAchievementCompletePercent(*manager.getAchievementsForLevel(0).at(position));
    }

    // Declared in the order of need: each member is built from those above it, so they cannot be
    // rearranged freely.
    support::TestHost host;
    BVCore core{host.runtime()};
    BVTableToDisk store{core};
    BVSettingsFile settings{core, store};
    BVAnalytics analytics{core, settings, {}};
    std::vector<std::string> announced;
    Subscription events = host.runtime().loop().subscribe<AchievementsEvent>([this](const AchievementsEvent& event) {
        announced.push_back(event.phase == AchievementsEvent::Phase::LevelUp ? "levelup" : idsOf(event.achievements));
    });
};

TEST_F(BVAchievementsManagerTest, OnePostCompletesSeveralOnceAndTheyOutliveACrash) {
    const std::vector list{on("guests", {.value = 10, .persists = true}),
                           on("guests", {.value = 80, .persists = true})};
    {
        Manager manager = launch(list);
        manager.postEvent("guests", 8);
        manager.postEvent("guests", 4);
        manager.postEvent("boxes", 100);
        // Without cumulative the latest value counts, not the sum: 4 of 10 is 40, whereas 8 + 4
        // would already have completed the achievement.
        EXPECT_EQ(percent(manager, 0), 40);
        manager.postEvent("guests", 80);
        manager.postEvent("guests", 90);
    }
    // The post of 80 completes both in one announcement, and the 90 after it announces nothing.
    // The block ends without a suspend, so the completion has to be stored without waiting for
    // one.
    EXPECT_THAT(announced, ElementsAre("12"));
    Manager manager = launch(list);
    EXPECT_EQ(percent(manager, 1), 100);
    EXPECT_EQ(idsOf(manager.getCurrentAchievements()), "");
}

TEST_F(BVAchievementsManagerTest, OnlyPersistingProgressSurvivesARestart) {
    const std::vector list{on("tap", {.value = 10, .cumulative = true, .persists = true}),
                           on("tap", {.value = 10, .cumulative = true}), on("tap", {.value = 10})};
    {
        Manager manager = launch(list);
        manager.postEvent("tap", 3);
        // Suspending gives the manager the occasion to store progress that is not yet complete.
        host.runtime().suspend();
    }
    Manager manager = launch(list);
    EXPECT_EQ(percent(manager, 2), 0);
    manager.postEvent("tap", 2);
    // After the restart the first has 3 + 2 = 5 of 10, while the other two know only the 2 posted
    // since.
    EXPECT_THAT((std::vector{percent(manager, 0), percent(manager, 1), percent(manager, 2)}), ElementsAre(50, 20, 20));
    // The second achievement stands at 20 but does not persist, so its lasting share is 0.
    EXPECT_EQ(Manager::getPersistAchievementCompletePercent(*manager.getAchievementsForLevel(0)[1]), 0);
}

TEST_F(BVAchievementsManagerTest, EachTestHasItsBoundaryAndItsPercentage) {
    struct Case {
        Eval eval;
        double failing, percent, passing;
    };
    // A percentage is no proof of completion, nor is it capped: 15 for Equal gives 150, and 10 for
    // Greater gives 100, both without completing. For LowerOrEqual the ratio is turned over, so 40
    // against 10 gives 25.
    for (const Case& each :
         {Case{Eval::Equal, 15, 150, 10}, Case{Eval::NotEqual, 10, 100, 9}, Case{Eval::Greater, 10, 100, 11},
          Case{Eval::GreaterOrEqual, 9, 90, 10}, Case{Eval::Lower, 19, 50, 9}, Case{Eval::LowerOrEqual, 40, 25, 10}}) {
        Manager manager = launch({on("score", {.value = 10, .evalFunc = each.eval})});
        manager.postEvent("score", each.failing);
        EXPECT_EQ(percent(manager, 0), each.percent);
        EXPECT_EQ(idsOf(manager.getCurrentCompletedAchievements()), "");
        manager.postEvent("score", each.passing);
        EXPECT_EQ(idsOf(manager.getCurrentCompletedAchievements()), "1");
        // Every pass uses the same store and the same id "1". Without the reset the next manager
        // would find its achievement already completed.
        manager.reset();
        EXPECT_EQ(store.read(kFile), Json::object());
    }
}

TEST_F(BVAchievementsManagerTest, StepsCountOnlyInOrder) {
    const AchievementCondition twice{.value = 2, .cumulative = true};
    Manager manager = launch({{.conditions = {{"hat", {.value = 1}}},
                               .sequentialConditions = {{{"door", {.value = 1}}}, {{"dance", twice}}}}});
    manager.postEvent("dance", 2);
    EXPECT_EQ(percent(manager, 0), 0);
    manager.postEvent("door", 1);
    manager.postEvent("dance", 1);
    // The plain conditions and the sequence weigh half each. The hat gives 0, and the sequence
    // gives (100 + 50) / 2 = 75 with the door done and one dance of two, so the total is 75 / 2 =
    // 37.5. The dances posted before the door do not count.
    EXPECT_EQ(percent(manager, 0), 37.5);
    manager.postEvent("door", 0);
    EXPECT_EQ(percent(manager, 0), 0) << "an undone step resets the later ones";
    for (const char* event : {"door", "dance", "dance"})
        manager.postEvent(event, 1);
    // The sequence is complete here, yet the hat is still missing, and both parts are required.
    EXPECT_TRUE(announced.empty());
    manager.postEvent("hat", 1);
    EXPECT_THAT(announced, ElementsAre("1"));
}

TEST_F(BVAchievementsManagerTest, WatchesAFewOfTheCurrentLevelAtATime) {
    const std::vector list{on("tap", {.value = 1}), on("tap", {.value = 1}, 1), on("tap", {.value = 1})};
    // Achievement 3 waits for the same event but is not being watched yet, so only 1 completes.
    // The manager is a temporary and is gone at the end of this line.
    launch(list, std::nullopt).postEvent("tap", 1);
    Manager manager = launch(list, 0);
    // With a buffer of 0 these taps complete nothing, so 3 stays open and updateLevel has to
    // remain on level 0. Only the forced completion lets the next call move up.
    manager.postEvent("tap", 1);
    manager.postEvent("tap", 1);
    manager.updateLevel();
    EXPECT_EQ(idsOf(manager.getCurrentAchievements(true)), "3");
    manager.forceCompleteAchievement(*manager.getCurrentAchievements().front());
    manager.updateLevel();
    EXPECT_THAT(announced, ElementsAre("1", "3", "levelup"));
    EXPECT_EQ(idsOf(launch(list).getCurrentAchievements()), "2");
}

TEST_F(BVAchievementsManagerTest, ADamagedRecordCostsOnlyItself) {
    store.write(Json::parse(R"({"1": {"completed": "yes", "conditions": [3], "sequentialConditions": 1}, "2": 7,
        "3": {"conditions": {"tap": {"accumulatedValue": 5, "lastValue": []}}}, "retired": {"completed": true}})"),
                kFile);
    // Three equal achievements: 3 does not convert to an Achievement, so the braces pick the count
    // constructor. The first two records are unusable and start from 0, whereas the third keeps
    // its accumulated 5 of 10 despite the bad lastValue beside it.
    const Manager manager = launch({3, on("tap", {.value = 10, .cumulative = true, .persists = true})});
    EXPECT_THAT((std::vector{percent(manager, 0), percent(manager, 1), percent(manager, 2)}), ElementsAre(0, 0, 50));
    // No achievement has this id any more, but its entry must stay in the file.
    EXPECT_EQ(store.readObject(kFile)["retired"], (Json{{"completed", true}}));
}

}  // namespace
}  // namespace bvkit
