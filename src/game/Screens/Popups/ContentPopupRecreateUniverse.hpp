/// Shows what a time travel pays and costs, and asks whether to go.
#pragma once

#include "game/Screens/Popups/PopupFrame.hpp"

namespace game {

class ContentPopupRecreateUniverse final : public PopupFrame {
public:
    ContentPopupRecreateUniverse(bvkit::BVContentStack& stack, GameContext& game);

private:
    void closeButtonEvent() override;
    void confirm();
    void addReward(double y);
    void addTerms(double y);
};

}  // namespace game
