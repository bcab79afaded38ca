/// Offers free diamonds, once, for a post on the social network.
#pragma once

#include "game/Screens/Popups/PopupFrame.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {

class ContentPopupFacebookShare final : public PopupFrame {
public:
    using Params = ShareOfferParams;

    ContentPopupFacebookShare(bvkit::BVContentStack& stack, GameContext& game, const Params& params);

private:
    void share();
};

}  // namespace game
