/// The catalogue: everything that the player can obtain, besides the upgradables.
#pragma once

#include <string_view>

#include "bvkit/BVEconomy/BVProducts.hpp"

namespace game {

// These names identify products within the game and differ from the store's identifiers: this one
// is sold under an identifier ending in ".iap.removeads".
inline constexpr std::string_view kProductRemoveAds = "kProductRemoveAds";
inline constexpr std::string_view kProductFasterGrowthSoftCurrency = "kProductFasterGrowthSoftCurrency";
// Costs nothing; it grants the diamonds along with one kCreditFacebookOffer, which records that
// they were taken.
inline constexpr std::string_view kProductHardCurrencyPackFreeFromFacebookShare =
    "kProductHardCurrencyPackFreeFromFacebookShare";
// Carries no goods of its own in the catalogue, only the kCreditNoAds extra.
inline constexpr std::string_view kProductPartyGuide = "kProductPartyGuide";
// The five packs hold 10, 30, 70, 160 and 500 diamonds.
inline constexpr std::string_view kProductHardCurrencyPack1 = "kProductHardCurrencyPack1";
inline constexpr std::string_view kProductHardCurrencyPack2 = "kProductHardCurrencyPack2";
inline constexpr std::string_view kProductHardCurrencyPack3 = "kProductHardCurrencyPack3";
inline constexpr std::string_view kProductHardCurrencyPack4 = "kProductHardCurrencyPack4";
inline constexpr std::string_view kProductHardCurrencyPack5 = "kProductHardCurrencyPack5";
// Each use costs one kCreditVideoOffer, of which a new player holds 3. The catalogue lists no
// reward for it.
inline constexpr std::string_view kProductVideoOffer = "kProductVideoOffer";
// The relics cost from 10 Time Tokens for the boots to 300 for the scepter, rising in the order
// given here.
inline constexpr std::string_view kProductRelicBoots = "kProductRelicBoots";
inline constexpr std::string_view kProductRelicMask = "kProductRelicMask";
inline constexpr std::string_view kProductRelicHarp = "kProductRelicHarp";
inline constexpr std::string_view kProductRelicChocolate = "kProductRelicChocolate";
inline constexpr std::string_view kProductRelicIdol = "kProductRelicIdol";
inline constexpr std::string_view kProductRelicGlasses = "kProductRelicGlasses";
inline constexpr std::string_view kProductRelicBox = "kProductRelicBox";
inline constexpr std::string_view kProductRelicDrink = "kProductRelicDrink";
inline constexpr std::string_view kProductRelicScepter = "kProductRelicScepter";

/// Store identifiers begin with `bundleId`.
bvkit::BVProductsConfig productsConfig(std::string_view bundleId, double diamondsForSharing);

}  // namespace game
