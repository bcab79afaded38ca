/// Says that the player cannot pay for something and, for diamonds, leads to the store.
#pragma once

#include "game/Screens/Popups/PopupFrame.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {

class ContentPopupMissingCredits final : public PopupFrame {
public:
    using Params = MissingCreditsParams;

    ContentPopupMissingCredits(bvkit::BVContentStack& stack, GameContext& game, const Params& params);

private:
    void goToStore();
};

}  // namespace game
