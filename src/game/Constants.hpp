/// The names by which screens and popups are loaded, the folders of the art, and the game's two own messages.
#pragma once

#include <string_view>

namespace game {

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

inline constexpr std::string_view popupRecreateUniverseVelFile = "Screens.Popups.ContentPopupRecreateUniverse";
inline constexpr std::string_view popupTextVelFile = "Screens.Popups.ContentPopupText";
inline constexpr std::string_view popupBackgroundRewardVelFile = "Screens.Popups.ContentPopupBackgroundReward";
inline constexpr std::string_view popupFacebookShareVelFile = "Screens.Popups.ContentPopupFacebookShare";
inline constexpr std::string_view popupMissingCreditsVelFile = "Screens.Popups.ContentPopupMissingCredits";
inline constexpr std::string_view popupVideoOfferVelFile = "Screens.Popups.ContentPopupVideoOffer";

inline constexpr std::string_view resourcesFolder = "assets/";
inline constexpr std::string_view generalResourcesFolder = "assets/General/";
inline constexpr std::string_view soundsResourcesFolder = "assets/Sounds/";
inline constexpr std::string_view gameResourcesFolder = "assets/Game/";
inline constexpr std::string_view popupsResourcesFolder = "assets/Popups/";
inline constexpr std::string_view settingsContentResourcesFolder = "assets/ContentSettings/";
inline constexpr std::string_view shopContentResourcesFolder = "assets/ContentShop/";
inline constexpr std::string_view upgradablesResourcesFolder = "assets/Upgradables/";
inline constexpr std::string_view powerupsResourcesFolder = "assets/Powerups/";
inline constexpr std::string_view relicsResourcesFolder = "assets/Relics/";
inline constexpr std::string_view menuContentResourcesFolder = "assets/ContentMenu/";
inline constexpr std::string_view tutorialResourcesFolder = "assets/Tutorial/";
inline constexpr std::string_view guestsResourcesFolder = "assets/Guests/";

inline constexpr std::string_view kTimeTravelWarningMessage =
    "Don't mess around with your device's time settings!\n\nAs a result, the Party Van driver won't come today.";
inline constexpr std::string_view kFirstRecreateMessage =
    "You might have noticed that a few things have changed. It seems you are being watched by something powerful, "
    "yet... different.\n\nTry travelling in time again and see what happens!";

}  // namespace game
