/*
 * Builds each upgradable on first request, keeps it, and can take back the purchases for time
 * travel.
 */
#include "game/Managers/UpgradablesManager.hpp"

#include "bvkit/BVEconomy/BVProducts.hpp"

namespace game {

Upgradable* UpgradablesManager::get(ItemType type, Currency currency, int model) {
    const std::tuple key{type, currency, model};
    // A map does not move its entries, so the returned pointers stay valid as others are added.
    if (const auto cached = cache_.find(key); cached != cache_.end()) return &cached->second;
    auto configuration = upgradableConfig(tuning_, type, currency, model);
    // A failed lookup is not cached and is tried again at the next request.
    if (!configuration) return nullptr;
    const std::string name = upgradableName(type, currency, model);
    return &cache_.try_emplace(key, services_, name, std::move(*configuration)).first->second;
}

void UpgradablesManager::resetLevels() {
    std::vector<const bvkit::Product*> bought;
    for (const ItemType type : {ItemType::PartyUpgradable, ItemType::TapUpgradable, ItemType::CapacityUpgradable}) {
        for (int model = 1; model <= getTotalModels(type); ++model) {
            // Each model in this range needs both a soft and a hard configuration, as get returns
            // null without one.
            for (Upgradable* upgradable : {get(type, Currency::Soft, model), get(type, Currency::Hard, model)}) {
                // Level 1 means nothing was bought. A level without info is judged by the default
                // dontReset.
                if (upgradable->getLevel() > 1 && !upgradable->getLevelInfo().value_or(UpgradableInfo{}).dontReset) {
                    bought.push_back(&upgradable->product());
                }
            }
        }
    }
    services_.products.resetPurchaseCounts(bought);
}

}  // namespace game
