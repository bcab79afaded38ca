/// The game's keys in the settings record. Saves hold them, so their spelling is fixed.
#pragma once

#include <string>
#include <string_view>

namespace game::keys {

// Counters of the run since the last time travel.
inline constexpr std::string_view kTimelineGuests = "TimelineGuests";
inline constexpr std::string_view kTimelineTaps = "TimelineTaps";
inline constexpr std::string_view kTimelineBoxes = "TimelineBoxes";
inline constexpr std::string_view kTimelinePartyVans = "TimelinePartyVans";

// Totals of the runs before this one.
inline constexpr std::string_view kLifetimeSurvivors = "LifetimeSurvivors";
inline constexpr std::string_view kLifetimeGuests = "LifetimeGuests";
inline constexpr std::string_view kLifetimeTaps = "LifetimeTaps";
inline constexpr std::string_view kLifetimeBoxes = "LifetimeBoxes";
inline constexpr std::string_view kLifetimePartyVans = "LifetimePartyVans";
inline constexpr std::string_view kLifetimePartyUpgradables = "LifetimePartyUpgradables";
inline constexpr std::string_view kLifetimeTapUpgradables = "LifetimeTapUpgradables";

/// How often the player has travelled in time.
inline constexpr std::string_view kUniverseRecreatedCount = "kUniverseRecreatedCount";
/// The wall-clock second at which this run began.
inline constexpr std::string_view kLastRecreationTime = "kLastRecreationTime";
/// The seconds of the shortest run.
inline constexpr std::string_view kFastestRecreationTime = "kFastestRecreationTime";

inline constexpr std::string_view kFirstPlay = "firstPlay";
inline constexpr std::string_view kDidBasicTutorial = "kDidBasicTutorial";
/// The wall-clock second at which the video blimp last had its turn.
inline constexpr std::string_view kLastVideoTime = "kLastVideoTime";
/// The guests of a watched video that the blimp has not yet dropped; the next launch pays them.
inline constexpr std::string_view kVideoRewardOwed = "kVideoRewardOwed";
/// The gift boxes that were opened and counted, whose reward has not been handed out; the next launch hands it out.
inline constexpr std::string_view kBoxRewardsOwed = "kBoxRewardsOwed";

/// The wall-clock second from which an absence is measured.
inline constexpr std::string_view kLatestTimeEver = "kLatestTimeEver";
/// True while that second has been moved ahead because the clock was set back.
inline constexpr std::string_view kFixedTimeTravel = "kFixedTimeTravel";
/// Only ever deleted.
inline constexpr std::string_view kLastTime = "kLastTime";

// The player's switches.
inline constexpr std::string_view kSpecialEffectsEnabled = "specialEffectsEnabled";
inline constexpr std::string_view kLeftHandedMode = "kLeftHandedMode";
inline constexpr std::string_view kEnabledInstruments = "enabledInstruments";

/// 1 to 7 during the first run, then "Idle", and "Final" once every lesson is done.
inline constexpr std::string_view kCurrentTutorialStep = "kCurrentTutorialStep";
// The tutorial's four lessons.
inline constexpr std::string_view kDidTapUpgradablesShopTutorial = "kDidTapUpgradablesShopTutorial";
inline constexpr std::string_view kDidCapacityUpgradablesShopTutorial = "kDidCapacityUpgradablesShopTutorial";
inline constexpr std::string_view kDidTimeMachineTutorial = "kDidTimeMachineTutorial";
inline constexpr std::string_view kDidTimeTravelTutorial = "kDidTimeTravelTutorial";

/// A number that relics change, and its value before the first of them.
struct RelicSetting {
    std::string_view key;
    double initial;
};

inline constexpr RelicSetting kCpsRelicMultiplier{"cpsRelicMultiplier", 1};
inline constexpr RelicSetting kCptRelicMultiplier{"cptRelicMultiplier", 1};
inline constexpr RelicSetting kCpbRelicMultiplier{"cpbRelicMultiplier", 1};
inline constexpr RelicSetting kPremiumCurrencyRelicBonus{"premiumCurrencyRelicBonus", 0};
/// Despite its name, the highest combo multiplier itself.
inline constexpr RelicSetting kMaxRhythmMultiplierRelicBonus{"maxRhythmMultiplierRelicBonus", 10};

/// The factor on one party model's income; 1 when absent.
inline std::string modelRelicMultiplier(std::string_view modelName) {
    return std::string(modelName) + "RelicMultiplier";
}

}  // namespace game::keys
