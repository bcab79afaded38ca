/// The two upgradables of every model, one for each currency: their names, prices and information.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bvkit/BVEconomy/BVUpgradables.hpp"
#include "game/Configs/Tuning.hpp"
#include "game/Signals.hpp"

namespace game {

/// Guests or diamonds.
enum class Currency { Soft, Hard };

std::string_view creditOf(Currency currency);

/// The same at every level and in both currencies.
struct UpgradableInfo {
    std::string_view name;
    std::string_view iconName;
    /// What one unit brings: guests per second, guests per tap, or seconds of collection.
    double coinsPerSecond = 0;
    /// Played at a purchase in place of the shop's own sound, unless empty.
    std::string_view sound;
    bool hardCurrencyOnly = false;
    /// Time travel leaves it alone.
    bool dontReset = false;
};

using Upgradable = bvkit::BVUpgradables<UpgradableInfo>;

int getTotalModels(ItemType type);

/// "SoftPartyUpgradable_1": the name under which its purchases are saved.
std::string upgradableName(ItemType type, Currency currency, int model);

/// Nothing for a model that the table lacks. `tuning` must outlive the configuration.
std::optional<Upgradable::Configuration> upgradableConfig(const Tuning& tuning, ItemType type, Currency currency,
                                                          int model);

}  // namespace game
