/*
 * Ties the running game to the economy: a timer pays the passive income, taps pay the tap income,
 * and purchases renew rates or report achievements and may evolve the house. Suspending and
 * resuming mark the start and end of an absence.
 */
#include "game/Managers/MoneyManager.hpp"

#include "game/GameConstants.hpp"
#include "game/Managers/Economy.hpp"

namespace game {
namespace {

/// The achievement event that carries the best model of a kind.
std::string bestModelEvent(ItemType type) {
    if (type == ItemType::PartyUpgradable) return "PartyUpgradables";
    return type == ItemType::TapUpgradable ? "TapUpgradables" : "CapacityUpgradables";
}

}  // namespace

MoneyManager::MoneyManager(Economy& economy, GuestSource& guestsSpawner, int evolutionLevel)
    : BVGameObject(economy.core), economy_(economy), guestsSpawner_(guestsSpawner), evolutionLevel_(evolutionLevel) {
    updateGuests();
}

void MoneyManager::onStart() {
    listen<engine::SystemEvent>(&MoneyManager::onSystemEvent);
    listen(kBoughtGenericItemNotification, &MoneyManager::onPurchase);
    listen(kTapHouse, &MoneyManager::onTap);
    // Each tick credits the whole rate, so another interval would change what the player earns per
    // second.
    startTimer(
        "kMoneyTimer", kContinuousIncomeInterval, [this] { economy_.party.generateMoney(); }, kEndless);
}

void MoneyManager::onSystemEvent(const engine::SystemEvent& event) {
    using Type = engine::SystemEvent::Type;
    if (event.type == Type::Start || event.type == Type::Resume) {
        away_ = false;
        economy_.settings.write(keys::kLastTime, nullptr);
    } else if (event.isSuspendOrExit() && !away_) {
        // An exit that ends a suspension is not the start of the absence: the vans have been collecting since then.
        away_ = true;
        economy_.time.markLatestTime();
    }
}

void MoneyManager::onPurchase(const BoughtItemInfo& item) {
    if (item.itemType == ItemType::Powerup) {
        // A powerup changes no unit count, so nothing else here would renew the stored rates that
        // the next payment uses.
        economy_.party.updateGeneratedMoney();
        economy_.tap.updateGeneratedMoney();
    } else {
        // Relies on the unit being counted before the purchase is announced. Buying model 5 while
        // 3 is missing reports 2.
        const int best = economy_.models(item.itemType).getBestPurchasedModel().model;
        notify(kAchievementEvent, bestModelEvent(item.itemType), best);
    }
    notify(kAchievementEvent, item.name, 1);
    if (item.itemType == ItemType::PartyUpgradable) evolveHouseTo(item.modelNumber + 1);
}

void MoneyManager::onTap() {
    guestsSpawner_.spawnGuest();
    economy_.tap.generateMoney();
}

void MoneyManager::evolveHouseTo(int level) {
    // The house never goes back: model 5 takes it to level 6, and buying model 2 later asks for 3
    // and changes nothing.
    if (evolutionLevel_ >= level) return;
    // Stored before the notification, so that the new level is in place when listeners react.
    evolutionLevel_ = level;
    notify(kHouseEvolved);
    updateGuests();
}

}  // namespace game
