/*
 * Turns the owned vans into collection time, where a van's `coinsPerSecond` is read as the seconds
 * that one unit adds.
 */
#include "game/Managers/CapacityUpgradablesManager.hpp"

namespace game {

Seconds CapacityUpgradablesManager::getMaximumTime() const {
    Seconds capacity{};
    for (int model = 1; model <= getNumModels(); ++model) {
        // Two units of 600 and one of 1800 give 3000 seconds.
        capacity += Seconds(quantity(model) * info(model).coinsPerSecond);
    }
    return capacity;
}

std::optional<CapacityUpgradableModel> CapacityUpgradablesManager::getModelByIndex(int model) const {
    // This check has to come first, because indexing the table with `[]` has no bounds check.
    if (!hasModel(model)) return std::nullopt;
    return CapacityUpgradableModel{CapacityUpgradablesInfo::info()[model - 1], quantity(model),
                                   Seconds(info(model).coinsPerSecond)};
}

}  // namespace game
