/// Tracks the player's achievements: tests the events that the game posts against their conditions, announces each
/// completion and keeps the progress.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVSocial/Achievement.hpp"
#include "engine/core/Subscription.hpp"

namespace bvkit {

class BVAnalytics;
class BVCore;
class BVSettingsFile;
class BVTableToDisk;

/// The manager's own records; they live, and stay up to date, for as long as it does.
using AchievementList = std::vector<const Achievement*>;

/// The application-wide event "achievements".
struct AchievementsEvent {
    enum class Phase { Completed, LevelUp };

    Phase phase = Phase::Completed;
    /// Those that were completed together.
    AchievementList achievements;
    bool showBanner = false;
};

struct BVAchievementsManagerConfig {
    std::vector<Achievement> achievements;
    /// How many incomplete achievements of the current level are watched at a time; none when absent.
    std::optional<std::size_t> achievementsBufferSize;
    std::string currentLevelKey = "BVAchievementsManagerCurrentLevel";
    /// The name of the saved progress.
    std::string json = "BVAchievementsManagerFile.json";
};

class BVAchievementsManager {
public:
    /// Runs `init`. Progress is saved at each completion, and at suspend and exit.
    BVAchievementsManager(BVCore& core, BVTableToDisk& store, BVSettingsFile& settings, BVAnalytics& analytics,
                          BVAchievementsManagerConfig config);
    BVAchievementsManager(const BVAchievementsManager&) = delete;
    BVAchievementsManager& operator=(const BVAchievementsManager&) = delete;

    /// Loads, cleans and saves.
    void init();
    void save();
    /// Resets the conditions that do not persist.
    void clean();
    /// Forgets all progress and returns to level 0.
    void reset();

    /// An event that no watched achievement uses is ignored.
    void postEvent(std::string_view eventName, double value);
    /// Whatever its conditions, and even when it is complete already.
    void forceCompleteAchievement(const Achievement& achievement);
    void setShowBanner(bool showBanner) { showBanner_ = showBanner; }

    int getCurrentLevel();
    void setCurrentLevel(int level);
    /// Goes up one level when the current one has achievements and all are complete.
    void updateLevel();
    int totalLevels() const;
    AchievementList getAchievementsForLevel(int level) const;

    /// The watched set. Until it is reloaded, completed members stay and their places are not refilled.
    AchievementList getCurrentAchievements(bool reload = false);
    AchievementList getCurrentCompletedAchievements();
    void updateCurrentAchievements();

    // Percentages are not held to 100.
    static double getConditionCompletePercent(const AchievementCondition& condition, const ConditionState& state);
    static double getConditionsCompletePercent(const AchievementConditions& conditions, const ConditionStates& states);
    static double getSequentialConditionsCompletePercent(const std::vector<AchievementConditions>& steps,
                                                         const std::vector<ConditionStates>& states);
    static double getAchievementCompletePercent(const Achievement& achievement);
    /// The same over the persisting conditions alone.
    static double getPersistAchievementCompletePercent(const Achievement& achievement);

private:
    const std::vector<Achievement*>& watched();
    void complete(const std::vector<Achievement*>& achievements);

    BVCore& core_;
    BVTableToDisk& store_;
    BVSettingsFile& settings_;
    BVAnalytics& analytics_;
    BVAchievementsManagerConfig config_;
    /// Saved records that no achievement of this build claims; they are written back.
    std::map<std::string, SavedAchievement> unclaimed_;
    std::optional<std::vector<Achievement*>> watched_;
    bool showBanner_ = true;
    engine::Subscription saveBeforeExit_;
};

}  // namespace bvkit
