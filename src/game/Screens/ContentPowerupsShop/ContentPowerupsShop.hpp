/// The shop of powerups, which multiply the income for a span of real time.
#pragma once

#include "game/Screens/MenuFrame/MenuScreen.hpp"

namespace game {

class ContentPowerupsShop final : public MenuScreen {
public:
    ContentPowerupsShop(bvkit::BVContentStack& stack, GameContext& game, Params params);
};

}  // namespace game
