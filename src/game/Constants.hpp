/// The names by which screens and popups are loaded, the folders of the art, and the game's two own messages.
#pragma once

#include <string_view>

#include "engine/core/FixedText.hpp"

namespace game {

// Each screen's name ends in the same word twice, a folder and then the screen in it, so a new
// screen needs both parts spelled alike. These are plain strings: a misspelt one still compiles.
inline constexpr std::string_view gameContentVelFile = "Screens.ContentGame.ContentGame";
inline constexpr std::string_view settingsContentVelFile = "Screens.ContentSettings.ContentSettings";
inline constexpr std::string_view shopContentVelFile = "Screens.ContentShop.ContentShop";
inline constexpr std::string_view partyUpgradablesShopContentVelFile =
    "Screens.ContentPartyUpgradablesShop.ContentPartyUpgradablesShop";
inline constexpr std::string_view tapUpgradablesShopContentVelFile =
    "Screens.ContentTapUpgradablesShop.ContentTapUpgradablesShop";
inline constexpr std::string_view unlockablesShopContentVelFile =
    "Screens.ContentUnlockablesShop.ContentUnlockablesShop";
inline constexpr std::string_view menuContentVelFile = "Screens.ContentMenu.ContentMenu";
inline constexpr std::string_view powerupsShopContentVelFile = "Screens.ContentPowerupsShop.ContentPowerupsShop";
inline constexpr std::string_view achievementsContentVelFile = "Screens.ContentAchievements.ContentAchievements";
inline constexpr std::string_view relicsContentVelFile = "Screens.ContentRelics.ContentRelics";
inline constexpr std::string_view statsContentVelFile = "Screens.ContentStats.ContentStats";

// Popups share the folder `Screens.Popups` and have no folder of their own, so their last word
// stands once, unlike in the screens' names above.
inline constexpr std::string_view popupRecreateUniverseVelFile = "Screens.Popups.ContentPopupRecreateUniverse";
inline constexpr std::string_view popupTextVelFile = "Screens.Popups.ContentPopupText";
inline constexpr std::string_view popupBackgroundRewardVelFile = "Screens.Popups.ContentPopupBackgroundReward";
inline constexpr std::string_view popupFacebookShareVelFile = "Screens.Popups.ContentPopupFacebookShare";
inline constexpr std::string_view popupMissingCreditsVelFile = "Screens.Popups.ContentPopupMissingCredits";
inline constexpr std::string_view popupVideoOfferVelFile = "Screens.Popups.ContentPopupVideoOffer";

// Every file of the art and sound is named from these folders, so that moving one is a change here alone.
inline constexpr engine::FixedText resourcesFolder = "assets/";
// The root is a `FixedText` because a `string_view` can't be joined to a literal with `+`. The sum
// stays a compile-time constant: "assets/" and "General/" give "assets/General/", to which the
// stylesheet adds "General-sheet.png". Every folder has to keep its closing slash, or the file's
// name would run into the folder's.
inline constexpr auto generalResourcesFolder = resourcesFolder + "General/";
inline constexpr auto soundsResourcesFolder = resourcesFolder + "Sounds/";
inline constexpr auto gameResourcesFolder = resourcesFolder + "Game/";
inline constexpr auto popupsResourcesFolder = resourcesFolder + "Popups/";
inline constexpr auto settingsContentResourcesFolder = resourcesFolder + "ContentSettings/";
inline constexpr auto shopContentResourcesFolder = resourcesFolder + "ContentShop/";
inline constexpr auto upgradablesResourcesFolder = resourcesFolder + "Upgradables/";
inline constexpr auto powerupsResourcesFolder = resourcesFolder + "Powerups/";
inline constexpr auto relicsResourcesFolder = resourcesFolder + "Relics/";
inline constexpr auto menuContentResourcesFolder = resourcesFolder + "ContentMenu/";
inline constexpr auto tutorialResourcesFolder = resourcesFolder + "Tutorial/";
inline constexpr auto guestsResourcesFolder = resourcesFolder + "Guests/";

// Time travel means here that the device's clock was changed. It isn't the player's own time
// travel, which takes party stuff and sound upgrades away. The two line breaks leave an empty line
// between the paragraphs.
inline constexpr std::string_view kTimeTravelWarningMessage =
    "Don't mess around with your device's time settings!\n\nAs a result, the Party Van driver won't come today.";
// The compiler joins the three literals into one text, so the space that ends a piece is what
// keeps its last word apart from the next.
inline constexpr std::string_view kFirstRecreateMessage =
    "You might have noticed that a few things have changed. It seems you are being watched by something powerful, "
    "yet... different.\n\nTry travelling in time again and see what happens!";

}  // namespace game
