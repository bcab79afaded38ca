/// An achievement: its conditions on named events, what is shown of it, and the player's progress towards it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bvkit/ExternalLibraries/TranslationStore/TranslationOptions.hpp"
#include "engine/core/Json.hpp"

namespace bvkit {

struct ImageStyle;

struct AchievementCondition {
    /// How the posted value, or the sum, must compare with the goal.
    enum class Eval { Equal, NotEqual, Greater, GreaterOrEqual, Lower, LowerOrEqual };

    /// The goal.
    double value = 0;
    /// The posted values are summed; otherwise the last one counts.
    bool cumulative = false;
    /// Otherwise its progress is reset at every start.
    bool persists = false;
    Eval evalFunc = Eval::GreaterOrEqual;

    bool holdsFor(double tested) const;
};

struct ConditionState {
    std::optional<double> accumulatedValue;
    std::optional<double> lastValue;
    /// The result of the last test.
    std::optional<bool> completed;

    void update(const AchievementCondition& condition, double posted);
};

// Both by the name of the event.
using AchievementConditions = std::map<std::string, AchievementCondition, std::less<>>;
using ConditionStates = std::map<std::string, ConditionState, std::less<>>;

struct SavedAchievement {
    bool completed = false;
    /// It has been watched at least once.
    bool open = false;
    ConditionStates conditions;
    std::vector<ConditionStates> sequentialConditions;

    /// What is missing or of the wrong type counts as not set.
    static SavedAchievement fromJson(const engine::Json& record);
    engine::Json toJson() const;
};

struct AchievementInfo {
    std::string title;
    std::string description;
    // For the banner: translation keys with their options, and a picture.
    std::optional<std::string> titleLabel;
    TranslationOptions titleOptions;
    std::optional<std::string> descriptionLabel;
    TranslationOptions descriptionOptions;
    std::shared_ptr<const ImageStyle> image;
};

struct Achievement {
    /// Its key in the saved file; when empty, its position in the list, from 1.
    std::string id;
    int level = 0;
    /// All must hold.
    AchievementConditions conditions;
    /// Steps that must come to hold in order.
    std::vector<AchievementConditions> sequentialConditions;
    AchievementInfo info;
    /// Its identifier in the platform's game service.
    std::optional<std::string> achievementID;
    /// Its address on the social network.
    std::optional<std::string> facebookURL;
    /// Kept by the manager.
    SavedAchievement savedInfo;

    bool completed() const { return savedInfo.completed; }
    bool open() const { return savedInfo.open; }
};

}  // namespace bvkit
