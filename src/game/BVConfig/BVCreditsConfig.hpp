/// The names of the game's balances, and what a new player holds.
#pragma once

#include <string_view>

#include "bvkit/BVEconomy/BVCredits.hpp"

namespace game {

/// Guests.
inline constexpr std::string_view kCreditSoftCurrency = "kCreditSoftCurrency";
/// Diamonds.
inline constexpr std::string_view kCreditHardCurrency = "kCreditHardCurrency";
/// Time Tokens.
inline constexpr std::string_view kCreditPremiumCurrency = "kCreditPremiumCurrency";
inline constexpr std::string_view kCreditNoAds = "kCreditNoAds";
inline constexpr std::string_view kCreditFasterGrowth = "kCreditFasterGrowth";
/// Non-zero once the free diamonds for sharing have been taken.
inline constexpr std::string_view kCreditFacebookOffer = "kCreditFacebookOffer";
/// The rewarded videos that are left.
inline constexpr std::string_view kCreditVideoOffer = "kCreditVideoOffer";

inline bvkit::BVCreditsConfig creditsConfig() {
    return {{std::string(kCreditVideoOffer), 3}};
}

}  // namespace game
