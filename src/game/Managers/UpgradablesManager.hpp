/// Hands out the one upgradable of each type, currency and model.
#pragma once

#include <map>
#include <tuple>

#include "game/Configs/UpgradableConfig.hpp"

namespace game {

class UpgradablesManager {
public:
    UpgradablesManager(const bvkit::UpgradableServices& services, const Tuning& tuning)
        : services_(services), tuning_(tuning) {}

    /// Made at the first request and kept; null for a model that the table lacks.
    Upgradable* get(ItemType type, Currency currency, int model);

    /// For time travel: everything but the vans is unbought again. The model managers must `init` afterwards.
    void resetLevels();

private:
    bvkit::UpgradableServices services_;
    const Tuning& tuning_;
    std::map<std::tuple<ItemType, Currency, int>, Upgradable> cache_;
};

}  // namespace game
