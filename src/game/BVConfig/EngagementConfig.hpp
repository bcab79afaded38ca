/// The records of the services that ask for the player's opinion, call them back, and show the maker's other games.
#pragma once

#include <string_view>

#include "engine/core/Json.hpp"

namespace bvkit {
struct BVLibraryConfig;
}

namespace game {

/// The one interaction, which the menus perform when they open.
inline constexpr std::string_view kFeedbackInteraction = "feedbackInteraction";

// The two local notifications.
inline constexpr std::string_view kBasicNotification = "Basic";
inline constexpr std::string_view kPartyVanNotification = "PartyVan";

/// Fills in the interactions, the rating, the more-games page and the local notifications.
void addEngagementConfig(bvkit::BVLibraryConfig& config, const engine::Json& settings);

}  // namespace game
