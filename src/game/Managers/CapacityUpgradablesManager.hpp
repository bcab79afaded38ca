/// Party vans, which collect guests while the game is closed.
#pragma once

#include <optional>

#include "game/Managers/ModelsManager.hpp"

namespace game {

struct CapacityUpgradableModel : CapacityModelInfo {
    int quantity;
    /// The collection time of one unit.
    Seconds maxTime;
};

class CapacityUpgradablesManager final : public ModelsManager {
public:
    explicit CapacityUpgradablesManager(UpgradablesManager& upgradables)
        : ModelsManager(upgradables, ItemType::CapacityUpgradable, CapacityUpgradablesInfo::header) {}

    void addCapacityUpgradable(int model) { addUnit(model); }

    /// The collection time of all vans together.
    Seconds getMaximumTime() const;

    std::optional<CapacityUpgradableModel> getModelByIndex(int model) const;
    auto getCapacityUpgradablesForModel(int model) const { return getModelByIndex(model); }
};

}  // namespace game
