/*
 * Works out the guests per second from the owned units, the relics and the doubled income. Models
 * count from 1, so the tables are read at model - 1.
 */
#include "game/Managers/PartyUpgradablesManager.hpp"

#include <algorithm>

#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "game/BVConfig/BVProductsConfig.hpp"
#include "game/Configs/RelicsInfo.hpp"

namespace game {

PartyUpgradablesManager::PartyUpgradablesManager(UpgradablesManager& upgradables, Ledger& ledger,
                                                 const bvkit::BVSettingsFile& settings, bvkit::BVProducts& products)
    : IncomeManager(upgradables, ledger, ItemType::PartyUpgradable, PartyUpgradablesInfo::header),
      settings_(settings),
      products_(products) {}

double PartyUpgradablesManager::getGeneratedMoneyForModel(int model) const {
    // A model whose relic has no stored value counts with factor 1.
    return info(model).coinsPerSecond * settings_.readNumber(keys::modelRelicMultiplier(info(model).name), 1);
}

double PartyUpgradablesManager::baseRate() const {
    // The product is looked up on each call, so this function needs no telling about a purchase.
    const double doubleIncome = products_.alreadyBoughtProduct(kProductFasterGrowthSoftCurrency) ? 2 : 1;
    return yieldOfAllUnits() * doubleIncome * relicValue(settings_, keys::kCpsRelicMultiplier);
}

std::optional<PartyUpgradableModel> PartyUpgradablesManager::getUpgradableByIndex(int model) const {
    // The check must come before the table access, since model 0 would read at index -1.
    if (!hasModel(model)) return std::nullopt;
    return PartyUpgradableModel{PartyUpgradablesInfo::info()[model - 1], quantity(model), info(model).coinsPerSecond};
}

std::vector<PartyUpgradableModel> PartyUpgradablesManager::getPurchasedModels() const {
    std::vector<PartyUpgradableModel> owned;
    for (int model = 1; model <= getNumModels(); ++model) {
        if (quantity(model) > 0) owned.push_back(getUpgradableByIndex(model).value());
    }
    return owned;
}

bool PartyUpgradablesManager::boughtUpgradable(std::string_view name) const {
    // Searches only models with at least one unit, so a known name with quantity 0 gives false.
    return std::ranges::count(getPurchasedModels(), name, &PartyModelInfo::name) > 0;
}

}  // namespace game
