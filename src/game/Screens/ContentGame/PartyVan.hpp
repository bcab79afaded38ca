/// The van that brings the guests of an absence: it arrives, waits while the reward popup is open, and leaves.
#pragma once

#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/scene/Group.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/Vocabulary.hpp"

namespace bvskel {
class BVSkeleton;
}

namespace game {

class PartyVan final : public engine::Group, public bvkit::BVGameObject {
public:
    /// It arrives when it is started, and calls `onGone` when it has left.
    PartyVan(GameContext& game, std::string_view skin, double amountGuests, Callback onGone);

private:
    void arrive(std::string_view skin);
    void onAnimationEnd(std::string_view animation);
    void showReward();
    void leave();

    GameContext& game_;
    double amountGuests_;
    Callback onGone_;
    bool waiting_ = false;
    Ref<bvskel::BVSkeleton> skeleton_;
};

}  // namespace game
