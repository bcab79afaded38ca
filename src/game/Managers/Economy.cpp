/*
 * Builds the managers, starts them and then pays what an earlier run still owed. An opened gift
 * box raises a saved debt by one, and each payment, in guests or diamonds, lowers it by one.
 */
#include "game/Managers/Economy.hpp"

#include <algorithm>

#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVShop/BVShop.hpp"
#include "engine/core/Random.hpp"
#include "game/Configs/OfferConfigs.hpp"

namespace game {
namespace {

constexpr double kFewestBoxGuests = 20;

}  // namespace

// Members are built in the order of their declarations in the class, not of this list. `tuning`
// has to stay declared before `relics` and `upgradables`, which are made from it.
Economy::Economy(bvkit::BVLibrary& library)
    : core(library.core()),
      settings(library.settings()),
      credits(library.credits()),
      products(library.products()),
      tuning(Tuning::read(library.tags())),
      relics(tuning.relics),
      ledger(credits, settings),
      upgradables({core.notification, products, library.shop()}, tuning),
      softCurrency(core, ledger),
      time(*this),
      party(upgradables, ledger, settings, products),
      tap(upgradables, ledger, settings),
      capacity(upgradables),
      powerups(core, library.tableToDisk(), party, tap),
      facebookOffer(core, settings, credits, facebookOfferManagerConfig()),
      videoOffer(core, settings, credits, videoOfferManagerConfig()) {
    softCurrency.init();
    time.init();
    // The units have to be counted before the boxes are paid, since `boxGuests` depends on the
    // party's income.
    initModels();
    // A video that was watched to its end before the game was killed is paid for all the same.
    ledger.payOwed(keys::kVideoRewardOwed);
    payOwedBoxes();
}

void Economy::openBox() {
    ledger.count(keys::kTimelineBoxes);
    ledger.count(keys::kBoxRewardsOwed, 1, bvkit::Save::Now);
}

double Economy::boxGuests() {
    // An income of 5 with multipliers of 60 and 1 gives 300 guests; with no income the box still
    // holds 20.
    return std::max(kFewestBoxGuests,
                    party.getCoinsPerSecond() * tuning.boxSCMultiplier * relicValue(keys::kCpbRelicMultiplier));
}

void Economy::payBoxInGuests(double amount) {
    ledger.earnGuests(amount, bvkit::Save::Now);
    settleBox();
}

void Economy::payBoxInDiamonds() {
    credits.addCredits(kCreditHardCurrency, tuning.boxHCAmount);
    settleBox();
}

void Economy::settleBox() {
    const double owed = settings.readNumber(keys::kBoxRewardsOwed, 0);
    // A debt of 3 becomes 2, while the last one clears the key instead of storing 0.
    settings.write(keys::kBoxRewardsOwed, owed > 1 ? engine::Json(owed - 1) : engine::Json(nullptr));
}

void Economy::payOwedBoxes() {
    // The debt is read once, because each payment lowers the saved number while `owed` counts down
    // beside it. Every box gets its own draw.
    for (double owed = settings.readNumber(keys::kBoxRewardsOwed, 0); owed > 0; --owed) {
        if (core.runtime.random().uniform() < tuning.boxHCChance) {
            payBoxInDiamonds();
        } else {
            payBoxInGuests(boxGuests());
        }
    }
}

ModelsManager& Economy::models(ItemType type) {
    engine::require(type != ItemType::Powerup, "ERROR : Economy : models - powerups have no models");
    if (type == ItemType::PartyUpgradable) return party;
    if (type == ItemType::TapUpgradable) return tap;
    return capacity;
}

void Economy::resetUpgrades() {
    // The levels go first, as `initModels` counts the units from them.
    upgradables.resetLevels();
    initModels();
}

void Economy::initModels() {
    party.init();
    tap.init();
    capacity.init();
}

}  // namespace game
