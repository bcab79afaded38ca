/// The signals by which the game's managers and screens talk to each other.
#pragma once

#include <optional>
#include <string>

#include "bvkit/BVContents/ContentConfig.hpp"
#include "game/Vocabulary.hpp"

namespace game {

enum class ItemType { PartyUpgradable, TapUpgradable, CapacityUpgradable, Powerup };

struct BoughtItemInfo {
    ItemType itemType;
    /// From 1; a powerup has none.
    int modelNumber = 0;
    std::string name;
};

struct FloatingLabel {
    Point position;
    /// The guests of one tap when absent.
    std::optional<std::string> label;
};

/// The path of a menu or a popup, with its parameters.
using ContentRequest = bvkit::ContentConfig;

// The economy.

/// Every 250 ms and after each purchase.
inline constexpr Signal<> kHudUpdateNotification{"kHudUpdateNotification"};
/// Sent by the shops once a purchase is complete and its manager has counted it.
inline constexpr Signal<BoughtItemInfo> kBoughtGenericItemNotification{"kBoughtGenericItemNotification"};
inline constexpr Signal<> kTapHouse{"kTapHouse"};
inline constexpr Signal<> kHouseEvolved{"kHouseEvolved"};
/// The guests that the vans collected; they have been credited already.
inline constexpr Signal<double> kPartyVan{"kPartyVan"};
/// The name and the value of an event; the start-up hands each to the achievements engine.
inline constexpr Signal<std::string, double> kAchievementEvent{"kAchievementEvent"};

// The game screen.

inline constexpr Signal<FloatingLabel> kShowLabel{"kShowLabel"};
inline constexpr Signal<ContentRequest> kShowPopup{"kShowPopup"};
inline constexpr Signal<> kPopAllContents{"kPopAllContents"};

}  // namespace game
