/// Tells how many guests the party van brought while the player was away.
#pragma once

#include "game/Screens/Popups/PopupFrame.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {

class ContentPopupBackgroundReward final : public PopupFrame {
public:
    using Params = BackgroundRewardParams;

    ContentPopupBackgroundReward(bvkit::BVContentStack& stack, GameContext& game, const Params& params);
};

}  // namespace game
