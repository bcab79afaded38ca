/// Every achievement, with a ring that fills as it nears completion.
#pragma once

#include "game/Screens/MenuFrame/MenuScreen.hpp"

namespace game {

class RectsCache;

class ContentAchievements final : public MenuScreen {
public:
    ContentAchievements(bvkit::BVContentStack& stack, GameContext& game, RectsCache& rects, Params params);
};

}  // namespace game
