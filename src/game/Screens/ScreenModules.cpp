#include "game/Screens/ScreenModules.hpp"

#include "game/Constants.hpp"
#include "game/Screens/ContentGame/ContentGame.hpp"

namespace game {

void defineScreens(GameContext& game) {
    using bvkit::defineContent;
    bvkit::BVRequire& loader = game.core.loader;

    defineContent<ContentGame>(loader, gameContentVelFile, game);

    // Menus.

    // Popups.
}

}  // namespace game
