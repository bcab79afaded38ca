/// The overlay of time travel, under which the party is reset.
#pragma once

#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/scene/Group.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/Vocabulary.hpp"

namespace bvskel {
class BVSkeleton;
}

namespace game {

class GameEnding final : public engine::Group, public bvkit::BVGameObject {
public:
    explicit GameEnding(GameContext& game);

    /// The reset has run when this returns.
    void animate();

private:
    void finish();

    GameContext& game_;
    Ref<bvskel::BVSkeleton> skeleton_;
};

}  // namespace game
