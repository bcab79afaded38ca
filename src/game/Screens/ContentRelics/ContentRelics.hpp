/// The shop of relics: permanent bonuses for Time Tokens.
#pragma once

#include "game/Screens/MenuFrame/MenuScreen.hpp"

namespace game {

class ContentRelics final : public MenuScreen {
public:
    ContentRelics(bvkit::BVContentStack& stack, GameContext& game, Params params);

private:
    void onStart() override;
    void showBalance();

    Ref<engine::Text> balance_;
};

}  // namespace game
