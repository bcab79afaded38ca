/// The managers that live as long as the game, made in one go from the library's services.
#pragma once

#include "bvkit/BVEconomy/BVProducts.hpp"
#include "bvkit/BVEconomy/BVTrialsManager.hpp"
#include "game/BVConfig/BVCreditsConfig.hpp"
#include "game/BVConfig/BVProductsConfig.hpp"
#include "game/Configs/RelicsInfo.hpp"
#include "game/Managers/CapacityUpgradablesManager.hpp"
#include "game/Managers/Ledger.hpp"
#include "game/Managers/PartyUpgradablesManager.hpp"
#include "game/Managers/PowerupsManager.hpp"
#include "game/Managers/SoftCurrencyManager.hpp"
#include "game/Managers/TapUpgradablesManager.hpp"
#include "game/Managers/TimeManager.hpp"
#include "game/Managers/UpgradablesManager.hpp"

namespace bvkit {
class BVLibrary;
}

namespace game {

class Economy {
public:
    /// Everything is initialised and running afterwards.
    explicit Economy(bvkit::BVLibrary& library);
    Economy(const Economy&) = delete;
    Economy& operator=(const Economy&) = delete;

    bvkit::BVCore& core;
    bvkit::BVSettingsFile& settings;
    bvkit::BVCredits& credits;
    bvkit::BVProducts& products;

    const Tuning tuning;
    const RelicsInfo relics;
    Ledger ledger;
    UpgradablesManager upgradables;

    SoftCurrencyManager softCurrency;
    TimeManager time;
    PartyUpgradablesManager party;
    TapUpgradablesManager tap;
    CapacityUpgradablesManager capacity;
    PowerupsManager powerups;

    // The screens that make these offers `init` and `check` them.
    bvkit::BVTrialsManager facebookOffer;
    bvkit::BVTrialsManager videoOffer;

    /// `party`, `tap` or `capacity`; throws for a powerup.
    ModelsManager& models(ItemType type);
    /// The value of one of the settings that relics change.
    double relicValue(const keys::RelicSetting& setting) const { return game::relicValue(settings, setting); }

    /// For time travel: party stuff and sound upgrades are gone; vans, relics and running powerups stay.
    void resetUpgrades();

    /// A gift box is counted when it is opened, and saved with the reward that it owes from then on (the caller saves
    /// the achievements in the same step), so that a game that ends before the reward is handed out hands it out at
    /// the next launch.
    void openBox();
    /// The guests that a box holds now.
    double boxGuests();
    /// Hand out the reward of an opened box, and save it with the box's settlement.
    void payBoxInGuests(double amount);
    void payBoxInDiamonds();

private:
    void initModels();
    void payOwedBoxes();
    void settleBox();
};

}  // namespace game
