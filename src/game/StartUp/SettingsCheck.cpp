#include "game/StartUp/SettingsCheck.hpp"

#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "bvkit/BVStorage/RecordShape.hpp"
#include "game/SettingsKeys.hpp"

namespace game {
namespace {

using namespace keys;

constexpr std::string_view kNumbers[] = {kTimelineGuests,
                                         kTimelineTaps,
                                         kTimelineBoxes,
                                         kTimelinePartyVans,
                                         kLifetimeSurvivors,
                                         kLifetimeGuests,
                                         kLifetimeTaps,
                                         kLifetimeBoxes,
                                         kLifetimePartyVans,
                                         kLifetimePartyUpgradables,
                                         kLifetimeTapUpgradables,
                                         kUniverseRecreatedCount,
                                         kLastRecreationTime,
                                         kFastestRecreationTime,
                                         kLastVideoTime,
                                         kLatestTimeEver,
                                         kCpsRelicMultiplier.key,
                                         kCptRelicMultiplier.key,
                                         kCpbRelicMultiplier.key,
                                         kPremiumCurrencyRelicBonus.key,
                                         kMaxRhythmMultiplierRelicBonus.key};

constexpr std::string_view kFlags[] = {kFirstPlay,
                                       kFixedTimeTravel,
                                       kSpecialEffectsEnabled,
                                       kLeftHandedMode,
                                       kDidBasicTutorial,
                                       kDidTapUpgradablesShopTutorial,
                                       kDidCapacityUpgradablesShopTutorial,
                                       kDidTimeMachineTutorial,
                                       kDidTimeTravelTutorial};

}  // namespace

void reportDamagedSettings(bvkit::ErrorSink& errors, bvkit::BVSettingsFile& settings) {
    engine::Json shape;
    for (const std::string_view key : kNumbers) {
        shape[key] = 0;
    }
    for (const std::string_view key : kFlags) {
        shape[key] = false;
    }
    bvkit::reportWrongTypes(errors, bvkit::BVSettingsFile::kFileName, settings.get(), shape);
}

}  // namespace game
