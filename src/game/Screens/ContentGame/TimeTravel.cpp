/*
 * Closes a run: announces it, records how long it lasted, pays tokens, moves the run's counters
 * into the lifetime totals and resets the upgrades. The payment and the totals are worked out from
 * the run's purchases, so both come before `resetUpgrades`.
 */
#include "game/Screens/ContentGame/TimeTravel.hpp"

#include "game/Managers/Economy.hpp"

namespace game {
namespace {

using bvkit::Save;

struct Counter {
    std::string_view timeline;
    std::string_view lifetime;
};

// The first of each pair is added to the second and then set to 0, so a counter listed here starts
// afresh with every run.
constexpr Counter kCounters[] = {
    {keys::kTimelineGuests, keys::kLifetimeGuests},
    {keys::kTimelineTaps, keys::kLifetimeTaps},
    {keys::kTimelineBoxes, keys::kLifetimeBoxes},
    {keys::kTimelinePartyVans, keys::kLifetimePartyVans},
};

// Without a stored start there is no duration, and the call only stores one. With a start at 1000
// and now at 4600 the run took 3600, which is kept if there is no record yet or the record is
// larger.
void recordDuration(bvkit::BVSettingsFile& settings, double now) {
    const auto start = settings.readNumber(keys::kLastRecreationTime);
    const auto fastest = settings.readNumber(keys::kFastestRecreationTime);
    // A clock that was set back breaks no record.
    if (start && now >= *start && (!fastest || now - *start < *fastest)) {
        settings.write(keys::kFastestRecreationTime, now - *start, Save::Deferred);
    }
    settings.write(keys::kLastRecreationTime, now, Save::Deferred);
}

void foldIntoLifetime(Economy& economy) {
    Ledger& ledger = economy.ledger;
    // Reads the guests before the loop below sets their counter to 0.
    ledger.count(keys::kLifetimeSurvivors, economy.settings.readNumber(keys::kTimelineGuests, 0));
    for (const auto& [timeline, lifetime] : kCounters) {
        ledger.count(lifetime, economy.settings.readNumber(timeline, 0));
        economy.settings.write(timeline, 0, Save::Deferred);
    }
    ledger.count(keys::kLifetimePartyUpgradables, economy.party.getPurchasedUpgradesCount());
    ledger.count(keys::kLifetimeTapUpgradables, economy.tap.getPurchasedUpgradesCount());
}

}  // namespace

void closeTimeline(Economy& economy) {
    economy.core.notification.notify(kAchievementEvent, "RecreateUniverse", 1);
    economy.ledger.count(keys::kUniverseRecreatedCount);
    recordDuration(economy.settings, economy.core.epochSeconds());

    const double tokens =
        economy.party.getBestPurchasedModel().model + economy.relicValue(keys::kPremiumCurrencyRelicBonus);
    economy.credits.addCredits(kCreditPremiumCurrency, tokens, Save::Deferred);
    // Saves the tokens too.
    economy.credits.setCredits(kCreditSoftCurrency, economy.tuning.survivorsAmount, Save::Now);

    foldIntoLifetime(economy);
    economy.resetUpgrades();
    // The count, the records and the run's counters go with the tokens and the reset, in the same step.
    economy.settings.save();
}

}  // namespace game
