/// The party house: one skeleton that grows a building for the party stuff that is owned, bounces at each tap, and
/// opens the time travel.
#pragma once

#include "game/Managers/TapManager.hpp"
#include "game/Screens/GameContext.hpp"

namespace bvskel {
class BVSkeleton;
}

namespace game {

class House final : public engine::Group, public bvkit::BVGameObject, public TappedHouse {
public:
    /// It shows the buildings of the party models below `evolutionLevel`.
    explicit House(GameContext& game, int evolutionLevel = 1);

    void setTapAnimation() override;
    void evolve() { setAnimation(++evolutionLevel_); }

private:
    void onStart() override;
    void setAnimation(int level);
    void startDinosaurLoop();
    void startTimeTravel();

    GameContext& game_;
    int evolutionLevel_;
    bool travelling_ = false;
    Ref<bvskel::BVSkeleton> skeleton_;
};

}  // namespace game
