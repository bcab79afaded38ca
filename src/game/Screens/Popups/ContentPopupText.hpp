/// Warns the player who has set the device's clock back.
#pragma once

#include "game/Screens/Popups/PopupFrame.hpp"

namespace game {

class ContentPopupText final : public PopupFrame {
public:
    ContentPopupText(bvkit::BVContentStack& stack, GameContext& game);
};

}  // namespace game
