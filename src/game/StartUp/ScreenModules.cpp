/*
 * Binds each screen path to the class that shows it, in a single pass at start-up. Every
 * definition goes to the loader found in the game context and hands over that same context,
 * through which the screens reach the shared managers. The pass has to be complete before the
 * first screen is pushed, because the push gives only a path.
 */
#include "game/StartUp/ScreenModules.hpp"

#include "game/Constants.hpp"
#include "game/Screens/ContentAchievements/ContentAchievements.hpp"
#include "game/Screens/ContentGame/ContentGame.hpp"
#include "game/Screens/ContentMenu/ContentMenu.hpp"
#include "game/Screens/ContentPartyUpgradablesShop/ContentPartyUpgradablesShop.hpp"
#include "game/Screens/ContentPowerupsShop/ContentPowerupsShop.hpp"
#include "game/Screens/ContentRelics/ContentRelics.hpp"
#include "game/Screens/ContentSettings/ContentSettings.hpp"
#include "game/Screens/ContentShop/ContentShop.hpp"
#include "game/Screens/ContentStats/ContentStats.hpp"
#include "game/Screens/ContentTapUpgradablesShop/ContentTapUpgradablesShop.hpp"
#include "game/Screens/ContentUnlockablesShop/ContentUnlockablesShop.hpp"
#include "game/Screens/Popups/ContentPopupBackgroundReward.hpp"
#include "game/Screens/Popups/ContentPopupFacebookShare.hpp"
#include "game/Screens/Popups/ContentPopupMissingCredits.hpp"
#include "game/Screens/Popups/ContentPopupRecreateUniverse.hpp"
#include "game/Screens/Popups/ContentPopupText.hpp"
#include "game/Screens/Popups/ContentPopupVideoOffer.hpp"

namespace game {

void defineScreens(GameContext& game, RectsCache& ringSegments) {
    using bvkit::defineContent;
    // The template argument picks the class, the path is the name it is opened by, and what
    // follows is handed on to the content.
    bvkit::BVRequire& loader = game.core.loader;

    // The start-up pushes this path itself, as the first content of the stack.
    defineContent<ContentGame>(loader, gameContentVelFile, game);

    // Menus.
    defineContent<ContentMenu>(loader, menuContentVelFile, game);
    defineContent<ContentPartyUpgradablesShop>(loader, partyUpgradablesShopContentVelFile, game);
    defineContent<ContentTapUpgradablesShop>(loader, tapUpgradablesShopContentVelFile, game);
    defineContent<ContentUnlockablesShop>(loader, unlockablesShopContentVelFile, game);
    defineContent<ContentPowerupsShop>(loader, powerupsShopContentVelFile, game);
    defineContent<ContentRelics>(loader, relicsContentVelFile, game);
    defineContent<ContentShop>(loader, shopContentVelFile, game);
    defineContent<ContentSettings>(loader, settingsContentVelFile, game);
    defineContent<ContentStats>(loader, statsContentVelFile, game);
    // The one screen that needs more than the context. The cache belongs to the start-up, so it
    // outlasts a single opening of the screen.
    defineContent<ContentAchievements>(loader, achievementsContentVelFile, game, ringSegments);

    // Popups.
    defineContent<ContentPopupBackgroundReward>(loader, popupBackgroundRewardVelFile, game);
    // Popups are bound just as menus are: a request carries a path and parameters, so its sender
    // need not know the class.
    defineContent<ContentPopupFacebookShare>(loader, popupFacebookShareVelFile, game);
    defineContent<ContentPopupMissingCredits>(loader, popupMissingCreditsVelFile, game);
    defineContent<ContentPopupRecreateUniverse>(loader, popupRecreateUniverseVelFile, game);
    defineContent<ContentPopupText>(loader, popupTextVelFile, game);
    defineContent<ContentPopupVideoOffer>(loader, popupVideoOfferVelFile, game);
}

}  // namespace game
