/*
 * Checks the saved settings and credits at the launch and clears the values that cannot be used.
 * Settings go through two tests: the listed keys must hold the right type, and the numbers with
 * known limits must lie within them. Each test only gathers keys, and the clearing follows once
 * the record has been walked. Credits have no fixed list of names, so every balance is held to the
 * same limits. Both checks must run before the managers read these values.
 */
#include "game/StartUp/SettingsCheck.hpp"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "bvkit/BVEconomy/BVCredits.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "bvkit/BVStorage/RecordShape.hpp"
#include "game/SettingsKeys.hpp"

namespace game {
namespace {

using namespace keys;

// Serves both the shape and the type test, so a new numeric setting belongs here. If it has
// limits, it needs an entry in kRanges too; the clock times, for one, are tested for type alone.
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
                                         kVideoRewardOwed,
                                         kBoxRewardsOwed,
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

// Amounts may have a fraction, as guests do; counts of taps, boxes or trips may not.
constexpr bvkit::NumberRange kAmount{};
constexpr bvkit::NumberRange kCount{.whole = true};
/// No more than two boxes are ever in the air at once.
constexpr bvkit::NumberRange kOpenBoxes{.highest = 10, .whole = true};
/// Relics only ever raise a factor, and never by so much.
constexpr bvkit::NumberRange kFactor{.lowest = 1, .highest = 1e6};

struct Range {
    std::string_view key;
    bvkit::NumberRange range;
};

constexpr Range kRanges[] = {{kTimelineGuests, kAmount},
                             {kVideoRewardOwed, kAmount},
                             {kBoxRewardsOwed, kOpenBoxes},
                             {kTimelineTaps, kCount},
                             {kTimelineBoxes, kCount},
                             {kTimelinePartyVans, kCount},
                             {kLifetimeSurvivors, kAmount},
                             {kLifetimeGuests, kAmount},
                             {kLifetimeTaps, kCount},
                             {kLifetimeBoxes, kCount},
                             {kLifetimePartyVans, kCount},
                             {kLifetimePartyUpgradables, kCount},
                             {kLifetimeTapUpgradables, kCount},
                             {kUniverseRecreatedCount, kCount},
                             {kPremiumCurrencyRelicBonus.key, {.highest = 1e6}},
                             {kMaxRhythmMultiplierRelicBonus.key, kFactor}};

/// The relics' factors on the whole income, on taps and on boxes, and on each party model's income.
bool isRelicFactor(std::string_view key) {
    // An empty model name leaves the bare ending "RelicMultiplier". So "cpsRelicMultiplier"
    // matches, while "premiumCurrencyRelicBonus" does not and has its own entry in kRanges.
    return key.ends_with(modelRelicMultiplier(""));
}

/// The keys of the numbers and flags that hold something else. Readers take them as absent; left in place, they would
/// be reported again at every launch, and an owed reward that holds one would never be settled.
std::vector<std::string> mistyped(const engine::Json& record) {
    std::vector<std::string> keys;
    const auto check = [&](std::string_view key, bool (engine::Json::*fits)() const noexcept) {
        const auto found = record.find(key);
        // A key that is absent is fine, as on a first launch; only one that is present with the
        // wrong type counts.
        if (found != record.end() && !((*found).*fits)()) keys.emplace_back(key);
    };
    for (const std::string_view key : kNumbers) {
        check(key, &engine::Json::is_number);
    }
    for (const std::string_view key : kFlags) {
        check(key, &engine::Json::is_boolean);
    }
    return keys;
}

// Gives the keys whose numbers break their limits. No key comes up twice, as the relic factors
// found by their ending are not in kRanges.
std::vector<std::string> outOfRange(bvkit::BVTableToDisk& store, const engine::Json& record) {
    std::vector<std::string> damaged;
    const auto check = [&](const std::string& key, const bvkit::NumberRange& range) {
        const engine::Json& value = engine::member(record, key);
        // A listed value that is no number is passed over here, because the type test has already
        // caught it. This also keeps the two lists of damaged keys from overlapping.
        if (value.is_number() && !numberInRange(store, bvkit::BVSettingsFile::kFileName, "/" + key, value, range)) {
            damaged.push_back(key);
        }
    };
    for (const auto& [key, range] : kRanges) {
        check(std::string(key), range);
    }
    // The keys of the party models' factors begin with the model's name and so cannot be listed;
    // the record itself has to be searched for them.
    for (const auto& [key, value] : record.items()) {
        if (isRelicFactor(key)) check(key, kFactor);
    }
    return damaged;
}

}  // namespace

void reportDamagedSettings(bvkit::BVTableToDisk& store, bvkit::BVSettingsFile& settings) {
    // A sample record in which 0 stands for any number and false for any flag; it is there for the
    // types, not the values.
    engine::Json shape;
    for (const std::string_view key : kNumbers) {
        shape[key] = 0;
    }
    for (const std::string_view key : kFlags) {
        shape[key] = false;
    }
    const engine::Json& record = settings.get();
    // Must precede the writes below, while the record still holds what was found in it.
    bvkit::reportWrongTypes(store, bvkit::BVSettingsFile::kFileName, record, shape);
    std::vector<std::string> damaged = mistyped(record);
    std::ranges::move(outOfRange(store, record), std::back_inserter(damaged));
    // The table store has kept the damaged record beside it.
    for (const std::string& key : damaged) {
        // Writing only now keeps the record unchanged while the tests loop over it.
        settings.write(key, nullptr, bvkit::Save::Deferred);
    }
}

// Deletes the balances that break the limits of an amount. The names are collected first, since
// deleting one inside the loop would change the balances being walked.
void reportDamagedCredits(bvkit::BVTableToDisk& store, bvkit::BVCredits& credits) {
    std::vector<std::string> damaged;
    for (const auto& [name, balance] : credits.balances()) {
        // The path names the entry within the file: a balance called "gems" is given as "/gems".
        if (!numberInRange(store, bvkit::BVCredits::kFileName, "/" + name, balance, kAmount)) damaged.push_back(name);
    }
    for (const std::string& name : damaged) {
        credits.deleteCredits(name, bvkit::Save::Deferred);
    }
}

}  // namespace game
