/// What a step of the tutorial puts on the screen. It comes in when it is started.
#pragma once

#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/scene/Group.hpp"
#include "game/Screens/ContentTutorial/TutorialParamsForState.hpp"
#include "game/Screens/GameContext.hpp"

namespace game {

class TutorialDisplay : public engine::Group, public bvkit::BVGameObject {
public:
    /// Leaves with an animation, and then removes itself.
    virtual void finish() = 0;

protected:
    explicit TutorialDisplay(GameContext& game);

    /// Gives the arrow's image, whose y runs backwards along the arrow's own axis.
    Ref<Node> addArrowImage(Group& parent, const ArrowParams& params);

    GameContext& game() const { return game_; }

private:
    GameContext& game_;
};

}  // namespace game
