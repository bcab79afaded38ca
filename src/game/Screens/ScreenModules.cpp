/*
 * Registers the game's screens with the content loader, each class under the name of its own Vel
 * file. The same `GameContext` goes into every definition, and the popups keep a reference to it,
 * so it must outlive them.
 */
#include "game/Screens/ScreenModules.hpp"

#include "game/Constants.hpp"
#include "game/Screens/ContentGame/ContentGame.hpp"
#include "game/Screens/Popups/ContentPopupBackgroundReward.hpp"
#include "game/Screens/Popups/ContentPopupFacebookShare.hpp"
#include "game/Screens/Popups/ContentPopupMissingCredits.hpp"
#include "game/Screens/Popups/ContentPopupRecreateUniverse.hpp"
#include "game/Screens/Popups/ContentPopupText.hpp"
#include "game/Screens/Popups/ContentPopupVideoOffer.hpp"

namespace game {

void defineScreens(GameContext& game) {
    using bvkit::defineContent;
    bvkit::BVRequire& loader = game.core.loader;

    defineContent<ContentGame>(loader, gameContentVelFile, game);

    // Menus.

    // Popups.
    defineContent<ContentPopupBackgroundReward>(loader, popupBackgroundRewardVelFile, game);
    defineContent<ContentPopupFacebookShare>(loader, popupFacebookShareVelFile, game);
    defineContent<ContentPopupMissingCredits>(loader, popupMissingCreditsVelFile, game);
    // Unlike the video, share and missing credits popups, this one and `ContentPopupText` have no
    // `Params`: their constructors take just the stack and the game.
    defineContent<ContentPopupRecreateUniverse>(loader, popupRecreateUniverseVelFile, game);
    defineContent<ContentPopupText>(loader, popupTextVelFile, game);
    defineContent<ContentPopupVideoOffer>(loader, popupVideoOfferVelFile, game);
}

}  // namespace game
