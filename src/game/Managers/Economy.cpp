#include "game/Managers/Economy.hpp"

#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVShop/BVShop.hpp"
#include "game/Configs/OfferConfigs.hpp"

namespace game {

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
    initModels();
    // A video that was watched to its end before the game was killed is paid for all the same.
    ledger.payOwed(keys::kVideoRewardOwed);
}

ModelsManager& Economy::models(ItemType type) {
    engine::require(type != ItemType::Powerup, "ERROR : Economy : models - powerups have no models");
    if (type == ItemType::PartyUpgradable) return party;
    if (type == ItemType::TapUpgradable) return tap;
    return capacity;
}

void Economy::resetUpgrades() {
    upgradables.resetLevels();
    initModels();
}

void Economy::initModels() {
    party.init();
    tap.init();
    capacity.init();
}

}  // namespace game
