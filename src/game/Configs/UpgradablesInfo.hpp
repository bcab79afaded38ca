/// The models of party stuff, sound upgrades and party vans. A model's number is its place in its table, from 1; what
/// a unit costs and brings is in the `Tuning`.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

namespace game {

struct ShopHeader {
    std::string_view image;
    std::string_view icon;
    std::string_view title;
    std::string_view description;
};

/// A text is empty where the model has none.
struct PartyModelInfo {
    std::string_view name;
    std::string_view iconName;
    /// What the house shows once the model is reached.
    std::string_view building;
    /// The figures that it adds to the crowd; one that is listed twice comes twice as often.
    std::initializer_list<int> guests;
    std::string_view specialGuest;
    /// Played at a purchase in place of the shop's own sound.
    std::string_view sound;
};

struct TapModelInfo {
    std::string_view name;
    std::string_view iconName;
    /// The instrument.
    std::string_view soundName;
};

struct CapacityModelInfo {
    std::string_view name;
    std::string_view iconName;
    std::string_view partyVanSkin;
    bool hardCurrencyOnly = false;
    /// The "%s" stands for the collection time of one unit.
    std::string_view description = "Collects guests for %s.";
};

struct PartyUpgradablesInfo {
    static constexpr ShopHeader header{"partystuff_header", "header_icon_partystuff", "Party Stuff",
                                       "Receive more guests every second!"};
    /// Owning this model lets the player travel in time.
    static constexpr std::string_view kTimeMachine = "Time Machine";

    static std::span<const PartyModelInfo> info();
    /// The crowd while no party stuff is owned.
    static std::span<const int> defaultGuests() { return info().front().guests; }
};

struct TapUpgradablesInfo {
    static constexpr ShopHeader header{"tap_header", "header_icon_tapupgrades", "Sound Upgrades",
                                       "More guests at each tap!"};
    /// Plays while no owned instrument is switched on.
    static constexpr std::string_view defaultSound = "NoUpgrades";

    static std::span<const TapModelInfo> info();
};

struct CapacityUpgradablesInfo {
    /// The shop appends the capacity to the description.
    static constexpr ShopHeader header{"van_header", "header_icon_partyvans", "Party Van",
                                       "Increases collection time, which is now "};

    static std::span<const CapacityModelInfo> info();
};

}  // namespace game
