/// Gives each of the game's screen paths its content, so that screens open each other by name alone.
#pragma once

#include "game/Screens/GameContext.hpp"

namespace game {

class RectsCache;

void defineScreens(GameContext& game, RectsCache& ringSegments);

}  // namespace game
