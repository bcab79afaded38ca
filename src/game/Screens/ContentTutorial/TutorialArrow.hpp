/// Points at a button, which stays usable beneath it.
#pragma once

#include "game/Screens/ContentTutorial/TutorialDisplay.hpp"

namespace game {

class TutorialArrow final : public TutorialDisplay {
public:
    TutorialArrow(GameContext& game, const ArrowParams& params);

    void finish() override;

private:
    void onStart() override;

    Ref<Node> image_;
};

}  // namespace game
