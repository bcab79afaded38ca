/// What the gift box and the video blimp share: a skeleton that flies in from one side, waits for a touch, and may
/// then drop guests. It is hidden while it waits for its turn, as its glow would reach into the screen.
#pragma once

#include <string>
#include <vector>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/scene/Group.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/Vocabulary.hpp"

namespace bvskel {
class BVSkeleton;
}

namespace game {

class GuestsSpawner;

class FlyingEvent : public engine::Group, public bvkit::BVGameObject {
protected:
    FlyingEvent(GameContext& game, GuestsSpawner& guestsSpawner, std::string json, std::vector<std::string> animations);

    virtual void onAnimationEnd(std::string_view animation) = 0;
    virtual void onTapped() = 0;

    GameContext& game() const { return game_; }
    bvskel::BVSkeleton& skeleton() const { return *skeleton_; }

    /// -1 for the left and 1 for the right, with equal chance.
    int pickSide();
    /// The x that lies `margin` beyond the screen's edge on that side.
    double beyondEdge(int side, double margin) const;
    /// In the setup pose, and shown from the next step on, which has posed it.
    void resetAt(Point position);
    /// The next touch that begins on the skeleton calls `onTapped`, and is no tap on the party.
    void awaitTap();

    Point positionOfBone(std::string_view bone) const;
    /// Shows the guests only; `afterwards` runs when they have all come out.
    void dropGuests(Point position, Callback afterwards = {});
    /// Keeps `margin` from the sides of the screen.
    void showLabel(Point position, double margin, std::string text) const;
    void showGuestsLabel(Point position, double amount) const;

private:
    GameContext& game_;
    GuestsSpawner& guestsSpawner_;
    Ref<bvskel::BVSkeleton> skeleton_;
    Subscription touches_;
};

}  // namespace game
