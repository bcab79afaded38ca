/*
 * Holds what a flying event is made of: the skeleton, the touch subscription, and the helpers for
 * guests and labels. A subclass places the skeleton with resetAt and arms it with awaitTap; the
 * touch then comes back through onTapped, and the animations report through onAnimationEnd.
 */
#include "game/Screens/ContentGame/FlyingEvent.hpp"

#include <algorithm>

#include "bvkit/BVAudio/BVAudio.hpp"
#include "engine/core/Random.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Screens/ContentGame/GuestsSpawner.hpp"
#include "game/Screens/ContentGame/SimpleSkeleton.hpp"
#include "game/Util.hpp"

namespace game {

FlyingEvent::FlyingEvent(GameContext& game, GuestsSpawner& guestsSpawner, std::string json,
                         std::vector<std::string> animations)
    : BVGameObject(game.core), game_(game), guestsSpawner_(guestsSpawner) {
    skeleton_ = adopt(insert(newSimpleSkeleton(game, std::move(json), std::move(animations),
                                               std::bind_front(&FlyingEvent::onAnimationEnd, this))));
    skeleton_->setVisible(false);
}

int FlyingEvent::pickSide() {
    return core().runtime.random().between(0, 1) == 0 ? -1 : 1;
}

// A negative margin lies inside the screen. With a right edge at 320, a margin of 40 gives 360 and
// -50 gives 270.
double FlyingEvent::beyondEdge(int side, double margin) const {
    return (side < 0 ? core().screen.screenLeft : core().screen.screenRight) + side * margin;
}

void FlyingEvent::resetAt(Point position) {
    skeleton_->setVisible(false);
    skeleton_->setToSetupPose();
    skeleton_->setPosition(position);
    startTimer(0ms, [this] { skeleton_->setVisible(true); });
}

void FlyingEvent::awaitTap() {
    touches_ = skeleton_->onTouch.subscribe([this](const TouchEvent& touch) {
        if (touch.phase == TouchPhase::Began) {
            // Disarmed before onTapped, so that one press counts once and a subclass may arm the
            // skeleton again from there.
            touches_.reset();
            onTapped();
        }
        return true;
    });
}

Point FlyingEvent::positionOfBone(std::string_view name) const {
    // The result is dereferenced unchecked, so the name must be that of a bone in the skeleton.
    const engine::Bone& bone = *skeleton_->findBone(name);
    return skeleton_->position() - Point{bone.worldX(), bone.worldY()};
}

void FlyingEvent::dropGuests(Point position, Callback afterwards) {
    const double jumpHeight = core().runtime.random().between(2, 6);
    guestsSpawner_.spawnGuestsFromPosition(
        {.position = position, .numGuests = 20, .jumpHeight = jumpHeight, .callback = std::move(afterwards)});
    game_.audio.playSound(sounds::kSFXBoxDropGuests);
}

void FlyingEvent::showLabel(Point position, double margin, std::string text) const {
    // With edges at 0 and 320 and a margin of 40, x is held between 40 and 280. The screen must be
    // at least twice the margin wide, or the bounds would cross.
    position.x = std::clamp(position.x, beyondEdge(-1, -margin), beyondEdge(1, -margin));
    notify(kShowLabel, {position, std::move(text)});
}

void FlyingEvent::showGuestsLabel(Point position, double amount) const {
    showLabel(position, 40, "+" + formatHugeNumber(amount) + "©");
}

}  // namespace game
