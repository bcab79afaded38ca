/*
 * Takes a snapshot of what a launch holds, from its economy, settings, achievements and test
 * store, and compares or prints such snapshots. A snapshot is plain numbers, so it stays usable
 * after its launch has ended, and the states before and after an operation can be set against what
 * a later launch finds.
 */
#include "Possessions.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "bvkit/BVSocial/BVAchievementsManager.hpp"
#include "engine/device/Device.hpp"
#include "host/StandIns/StoreStandIn.hpp"

namespace play {
namespace {

using namespace game;

/// The progress of the achievement for opened boxes, in percent.
double boxProgress(MenuPlay& play) {
    bvkit::BVAchievementsManager& achievements = play.game().achievements();
    // Level 0 and the last level are both searched, hence the inclusive bound.
    for (int level = 0; level <= achievements.totalLevels(); ++level) {
        for (const bvkit::Achievement* achievement : achievements.getAchievementsForLevel(level)) {
            if (achievement->info.title == "You got mail") {
                return bvkit::BVAchievementsManager::getAchievementCompletePercent(*achievement);
            }
        }
    }
    // No level lists the achievement. Two launches that both lack it still compare as equal, and
    // -1 stands apart from a progress of 0.
    return -1;
}

}  // namespace

host::StoreStandIn& testStore(MenuPlay& play) {
    // The cast is to a reference, so a launch with any other billing device throws std::bad_cast
    // here instead of going on with a null.
    return dynamic_cast<host::StoreStandIn&>(play->runtime().device().get<engine::GoogleBilling>());
}

Possessions Possessions::in(MenuPlay& play) {
    Economy& economy = play.economy();
    // Designated initializers have to follow the order in which the struct declares its members.
    // The call to boxProgress is qualified because inside this member function the bare name would
    // find the field.
    return {.partyUnits = economy.party.getPurchasedUpgradesCount(),
            .vans = economy.capacity.getPurchasedUpgradesCount(),
            .guests = economy.ledger.guests(),
            .diamonds = play.diamonds(),
            .timeTokens = economy.credits.getCredits(kCreditPremiumCurrency),
            .travels = economy.settings.readNumber(keys::kUniverseRecreatedCount, 0),
            .nextPrice = economy.party.price(1, Currency::Soft),
            .lifetimePartyUnits = economy.settings.readNumber(keys::kLifetimePartyUpgradables, 0),
            .doubleUp = economy.credits.getCredits(kCreditFasterGrowth),
            .videoOffers = economy.credits.getCredits(kCreditVideoOffer),
            .boxes = economy.settings.readNumber(keys::kTimelineBoxes, 0),
            .boxProgress = play::boxProgress(play),
            .sales = testStore(play).sales(),
            .ownedInTheStore = testStore(play).owned().size()};
}

bool isLike(const Possessions& one, const Possessions& other) {
    // The slack grows with the larger party: 1000 guests allow a difference of 6, and 1e12 guests
    // allow one of about 1e9. It has to stay below what the tested operation moves, or the states
    // before and after it would look alike.
    const double slack = 5 + std::max(one.guests, other.guests) / 1000;
    // Only the guests get the slack; the other values compared must match exactly. The vans and
    // the next price take no part.
    return one.partyUnits == other.partyUnits && std::abs(one.guests - other.guests) <= slack &&
           one.diamonds == other.diamonds && one.timeTokens == other.timeTokens && one.travels == other.travels &&
           one.lifetimePartyUnits == other.lifetimePartyUnits && one.doubleUp == other.doubleUp &&
           one.videoOffers == other.videoOffers && one.boxes == other.boxes && one.boxProgress == other.boxProgress &&
           one.sales == other.sales && one.ownedInTheStore == other.ownedInTheStore;
}

std::ostream& operator<<(std::ostream& out, const Possessions& seen) {
    return out << fmt::format(
               "{} party units, {} guests, {} diamonds, {} time tokens, {} travels, {} party units in all, {} double "
               "up, {} video offers, {} boxes ({}% of the achievement), {} sold by the store, {} owned there",
               seen.partyUnits, seen.guests, seen.diamonds, seen.timeTokens, seen.travels, seen.lifetimePartyUnits,
               seen.doubleUp, seen.videoOffers, seen.boxes, seen.boxProgress, seen.sales, seen.ownedInTheStore);
}

Possessions launchAndLook(const support::TestOptions& options) {
    MenuPlay play(std::nullopt, options);
    // The snapshot must come after this wait, which gives the store time to deliver again. The
    // income earned meanwhile is left to the slack in isLike.
    play->wait(500ms);
    return Possessions::in(play);
}

}  // namespace play
