/// One line of instruction, under which the game stays playable.
#pragma once

#include "game/Screens/ContentTutorial/TutorialDisplay.hpp"

namespace game {

class TutorialLabel final : public TutorialDisplay {
public:
    TutorialLabel(GameContext& game, const LabelParams& params);

    void finish() override;

private:
    void onStart() override;
};

}  // namespace game
