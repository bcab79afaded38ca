/// The store: diamonds and permanent extras for real money, under the free diamonds for sharing the game.
#pragma once

#include "game/Screens/MenuFrame/MenuScreen.hpp"

namespace game {

class ContentShop final : public MenuScreen {
public:
    ContentShop(bvkit::BVContentStack& stack, GameContext& game, Params params);
};

}  // namespace game
