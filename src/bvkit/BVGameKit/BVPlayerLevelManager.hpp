/// A player's total experience and level, kept in the settings under one key. Each level is reached at a threshold,
/// which follows from the span of the level before and is stored once it has been computed.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Json.hpp"
#include "engine/core/Lifetime.hpp"

namespace bvkit {

class BVCore;
class BVPlayerLevelManager;
class BVSettingsFile;

/// From one span to the next: times the base, plus the base, the base itself, or the table's entry for the level.
enum ProgressionType { kGeometricProgression, kLinearProgression, kConstantProgression, kTabledProgression };

struct ExperienceProgression {
    ProgressionType type = kGeometricProgression;
    double base = 1.32;
    /// The longest span of a geometric or linear progression.
    std::optional<double> ceiling;
    /// By the level that is reached; one without an entry repeats the last span.
    std::map<int, double> progressionTable;
};

struct PlayerLevelOptions {
    std::string key = "BVPlayerLevelManager";
    int initialLevel = 1;
    int minLevel = 0;
    std::optional<int> maxLevel;
    double initialExperience = 0;
    /// The threshold of the level after the initial one.
    double initialExperienceToLevelUp = 1500;
    ExperienceProgression experienceProgression;
};

/// "playerLevel", application-wide.
struct PlayerLevelEvent {
    enum class Phase { LevelIncrease, ExperienceIncrease };

    BVPlayerLevelManager* target;
    Phase phase;
    int currentLevel;
    double currentExperience;
    double experienceToLevelUp;
    double currentExperienceDelta;
    double experienceDeltaToLevelUp;
    std::optional<double> increasedExperience;
};

/// Whatever needs a span that is not above 0 throws.
class BVPlayerLevelManager {
public:
    BVPlayerLevelManager(BVCore& core, BVSettingsFile& settings, PlayerLevelOptions options = {});

    int getLevel() const;
    double getCurrentExperience() const;
    /// Gained since the current level was reached.
    double getExperienceDelta() const;
    /// The span of the current level.
    double getExperienceDeltaToLevelUp() const;
    /// The threshold of the next level.
    double getExperienceToLevelUp() { return getExperienceForLevel(getLevel() + 1, getLevel()); }
    bool isMaxed() const { return options_.maxLevel && getLevel() >= *options_.maxLevel; }

    /// The stored threshold; a missing one is computed and stored.
    double getExperienceForLevel(int level, std::optional<int> fromLevel = {});
    /// Goes upward span by span from `fromLevel`, or from the highest known threshold below `level`.
    double calculateExperienceForLevel(int level, std::optional<int> fromLevel = {});

    /// Changes no experience and announces nothing. A level outside the range is ignored.
    void setLevel(int level);
    /// Gives whether the level rose.
    bool increaseLevel();
    /// A negative gain does nothing.
    void increaseExperience(double gain);
    /// What passes a threshold is carried into the next level. At the highest level such an amount changes nothing.
    void setCurrentExperience(double experience, std::optional<double> increasedExperience = {});
    /// Starts the player again, and gives the record as it was.
    engine::Json reset();

    void dispatchLevelManagerEvent(PlayerLevelEvent::Phase phase, std::optional<double> increasedExperience = {});
    void dispatchLevelUpEvent() { dispatchLevelManagerEvent(PlayerLevelEvent::Phase::LevelIncrease); }
    void dispatchExperienceChangedEvent(std::optional<double> increasedExperience) {
        dispatchLevelManagerEvent(PlayerLevelEvent::Phase::ExperienceIncrease, increasedExperience);
    }

    /// The stored record itself: what a game puts into it goes out with the next save.
    engine::Json& savedInfo() const;

private:
    void completeRecord();
    void storeConfiguration();
    engine::Json& thresholds() const;
    std::optional<int> highestKnownBelow(int level) const;
    int clampLevel(int level) const;

    BVCore& core_;
    BVSettingsFile& settings_;
    PlayerLevelOptions options_;
    engine::Lifetime lifetime_;
};

}  // namespace bvkit
