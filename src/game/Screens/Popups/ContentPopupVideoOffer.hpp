/// Offers guests for watching a video, or apologises when there is none to watch.
#pragma once

#include "game/Screens/Popups/PopupFrame.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {

class ContentPopupVideoOffer final : public PopupFrame {
public:
    using Params = VideoOfferParams;

    ContentPopupVideoOffer(bvkit::BVContentStack& stack, GameContext& game, const Params& params);

private:
    void closeButtonEvent() override;
    void accept(const Params& params, double guests);
};

}  // namespace game
