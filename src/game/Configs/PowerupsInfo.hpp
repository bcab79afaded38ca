/// The powerups: timed factors on the income, sold for diamonds.
#pragma once

#include <array>
#include <string_view>

#include "game/Configs/UpgradablesInfo.hpp"
#include "game/Vocabulary.hpp"

namespace game {

// Defines the powerups as a compile-time table, where the type tells which of the two incomes the
// multiplier applies to.
enum class PowerupType { GuestsPerSecond, GuestsPerTap };

struct PowerupInfo {
    std::string_view name;
    std::string_view icon;
    PowerupType type;
    double multiplier;
    Milliseconds time;
    double price;
};

struct PowerupsInfo {
    static constexpr ShopHeader header{"powerups_header", "header_icon_powerups", "Powerups",
                                       "Boost your party for a limited time!"};
    // The three rows for guests per second share the factor 2, so their price buys time: 20 for 2
    // hours is 10 an hour, while 100 for 24 hours is about 4.2.
    static constexpr auto info = std::to_array<PowerupInfo>({
        {"Leaflets", "icon_leaflets", PowerupType::GuestsPerTap, 10, 2min, 2},
        {"Social Media Promotion", "icon_friendprom", PowerupType::GuestsPerSecond, 2, 2h, 20},
        {"TV ad", "icon_tvads", PowerupType::GuestsPerSecond, 2, 8h, 50},
        {"Aerial Advertisement", "icon_aerialads", PowerupType::GuestsPerSecond, 2, 24h, 100},
    });
};

}  // namespace game
