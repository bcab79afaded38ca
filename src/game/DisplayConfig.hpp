/// The content area that the game asks for on a screen of a given size.
#pragma once

#include "engine/render/Display.hpp"

namespace game {

/// 320 x 480 in a letterbox; on screens taller than 1.77 : 1 it grows to at most 384 x 568 and fills the screen.
engine::DisplayConfig displayConfig(engine::Size pixels);

}  // namespace game
