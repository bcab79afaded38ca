/// The relics: permanent bonuses, sold for Time Tokens. Each changes one number in the settings, which time travel
/// leaves alone.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "game/Configs/Tuning.hpp"
#include "game/Configs/UpgradablesInfo.hpp"
#include "game/SettingsKeys.hpp"

namespace bvkit {
class BVSettingsFile;
}

namespace game {

/// Bonuses on one setting add up.
struct RelicBonus {
    keys::RelicSetting setting;
    double value;

    /// As a percentage.
    double formattedValue() const { return value * 100; }
};

struct RelicInfo {
    std::string_view name;
    /// The catalogue product, which holds the price and tells whether the relic is owned.
    std::string_view product;
    std::string_view icon;
    /// A translation key. Its placeholders are named after the members of the action.
    std::string_view description;
    /// Boosts of one party model multiply.
    std::variant<RelicBonus, PartyModelBoost> action;

    /// Writes the relic's effect, and saves.
    void performAction(bvkit::BVSettingsFile& settings) const;
};

struct RelicsInfo {
    static constexpr ShopHeader header{"relics_header", "header_icon_relics", "Party Relics", ""};

    explicit RelicsInfo(const RelicTuning& tuning);

    std::vector<RelicInfo> info;
};

/// The value of a setting with the relics that are owned.
double relicValue(const bvkit::BVSettingsFile& settings, const keys::RelicSetting& setting);

}  // namespace game
