/*
 * Keeps one record per model, with its two upgradables, one for each currency, and the number of
 * units owned. The saved levels are the source of that number; a purchase raises the level first
 * and the count after it. Each change ends in `onUnitsChanged`, where a subclass renews what it
 * derives from the units.
 */
#include "game/Managers/ModelsManager.hpp"

#include <algorithm>
#include <limits>
#include <numeric>

#include "game/Managers/UpgradablesManager.hpp"

namespace game {

ModelsManager::ModelsManager(UpgradablesManager& upgradables, ItemType type, const ShopHeader& header)
    : type_(type), header_(header) {
    for (int model = 1; model <= getTotalModels(type); ++model) {
        Upgradable* soft = upgradables.get(type, Currency::Soft, model);
        models_.push_back({soft->getInfoForLevel(1).value(), soft, upgradables.get(type, Currency::Hard, model)});
    }
}

void ModelsManager::init() {
    for (Model& model : models_) {
        // An upgradable with nothing bought stands at level 1, hence the 2. Levels 4 and 2 mean 3
        // + 1 = 4 units.
        model.quantity = model.soft->getLevel() + model.hard->getLevel() - 2;
    }
    onUnitsChanged();
}

void ModelsManager::addUnit(int model) {
    ++models_.at(model - 1).quantity;
    onUnitsChanged();
}

std::optional<BoughtItemInfo> ModelsManager::buy(int model, Currency currency) {
    if (currency == Currency::Soft && info(model).hardCurrencyOnly) return std::nullopt;
    Upgradable& unit = upgradable(model, currency);
    // The order matters: `upgrade` is tried only when the price can be met, and the unit is
    // counted only once it has succeeded.
    if (!unit.canUpgradeWithCurrency(creditOf(currency)) || !unit.upgrade(creditOf(currency))) return std::nullopt;
    addUnit(model);
    return BoughtItemInfo{type_, model, std::string(info(model).name)};
}

BestPurchasedModel ModelsManager::getBestPurchasedModel() const {
    // Quantities of 2, 1, 0 and 5 give model 2, since the gap at 3 hides the fourth.
    const auto firstGap = std::ranges::find(models_, 0, &Model::quantity);
    return {static_cast<int>(firstGap - models_.begin()), firstGap == models_.end()};
}

int ModelsManager::getPurchasedUpgradesCount() const {
    return std::accumulate(models_.begin(), models_.end(), 0,
                           [](int units, const Model& model) { return units + model.quantity; });
}

Upgradable& ModelsManager::upgradable(int model, Currency currency) const {
    const Model& record = models_.at(model - 1);
    return currency == Currency::Soft ? *record.soft : *record.hard;
}

double ModelsManager::price(int model, Currency currency) const {
    const auto charge = upgradable(model, currency).getNextLevelPrice(creditOf(currency));
    // Infinity lets a caller compare the price with a balance without a special case for a model
    // that is sold out.
    return charge ? charge->front().quantity : std::numeric_limits<double>::infinity();
}

}  // namespace game
