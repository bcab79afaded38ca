/*
 * Drives the box through a chain of skeleton animations: enter starts the flight, a touch switches
 * to the landing, and the end of each animation picks the next one until diamonds or guests are
 * given. Both rewards are paid through the economy and clear active_, which lets a later enter
 * start over. FlyingEvent supplies the skeleton, the touch and the falling guests.
 */
#include "game/Screens/ContentGame/Box.hpp"

#include <algorithm>

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVCore/BVEasing.hpp"
#include "bvkit/BVSocial/BVAchievementsManager.hpp"
#include "bvskel/BVSkeleton.hpp"
#include "engine/core/Random.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Constants.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/ScreenSignals.hpp"
#include "game/Util.hpp"

namespace game {
namespace {

constexpr std::string_view kBoxTransition = "kBoxTransition";
constexpr int kMainTrack = 1;
// The press has a track of its own, so that it plays along with the landing and does not replace
// it.
constexpr int kPressTrack = 2;

}  // namespace

Box::Box(GameContext& game, GuestsSpawner& guestsSpawner)
    : FlyingEvent(game, guestsSpawner, std::string(engine::textOf<resourcesFolder + "Box/flying_box.json">),
                  {"flying", "pressed", "landing", "cover_open", "drop_hc", "disappearing"}) {}

void Box::onStop() {
    game().audio.stopSound(sounds::kSFXBoxLoop);
}

void Box::setup() {
    side_ = pickSide();
    resetAt({beyondEdge(side_, 40), core().screen.centerY - 130});
    // The skeleton is mirrored when it comes from the right: side 1 gives a scale of -1, side -1
    // gives 1.
    skeleton().setXScale(-side_);
}

void Box::enter() {
    const Milliseconds now = core().runtime.now();
    if (lastTime_ && now - *lastTime_ <= game().economy.tuning.boxSpawnDelay) return;
    // Noted before the check on active_, so a call that finds the box still there also starts the
    // delay afresh.
    lastTime_ = now;
    if (std::exchange(active_, true)) return;

    game().audio.playSound(sounds::kSFXBoxLoop);
    skeleton().setAnimationByName("flying", true, kMainTrack);
    awaitTap();
    setup();
    flyIn();
}

// From the right, the box flies from 40 beyond the edge to 70 right of the centre, then swings
// endlessly between there and 50 inside that same edge. Both transitions share one name, so a tap
// can cancel whichever is running.
void Box::flyIn() {
    const auto swing = [this] {
        transitionTo(skeleton(),
                     {.x = beyondEdge(side_, -50),
                      .time = 4400ms,
                      .iterations = kEndless,
                      .easing = bvkit::BVEasing::loopEasing(easing::inOutQuad)},
                     kBoxTransition);
    };
    transitionTo(
        skeleton(),
        {.x = core().screen.centerX + side_ * 70, .time = 4s, .easing = easing::inOutQuad, .onComplete = swing},
        kBoxTransition);
}

void Box::onTapped() {
    cancelTransition(kBoxTransition);
    game().audio.stopSound(sounds::kSFXBoxLoop);
    game().audio.playSound(sounds::kSFXBoxFalling);
    skeleton().setAnimationByName("pressed", false, kPressTrack);
    skeleton().setAnimationByName("landing", false, kMainTrack);
    notify(kAchievementEvent, "Boxes", 1);
    game().economy.openBox();
    game().achievements.save();
}

void Box::onAnimationEnd(std::string_view animation) {
    if (animation == "landing") return skeleton().setAnimationByName("cover_open", false, kMainTrack);
    if (animation == "drop_hc") return handOverDiamond();
    if (animation != "cover_open") return;
    // With a boxHCChance of 0.25, a draw of 0.1 shows the diamond and a draw of 0.6 gives guests.
    if (core().runtime.random().uniform() < game().economy.tuning.boxHCChance) return showDiamond();
    giveGuests();
}

void Box::showDiamond() {
    skeleton().setAnimationByName("drop_hc", false, kMainTrack);
    game().audio.playSound(sounds::kSFXBoxDropDiamond);
    showLabel(positionOfBone("box") - Point{0, 20}, 55,
              "+" + formatHugeNumber(game().economy.tuning.boxHCAmount) + " Æ");
}

void Box::handOverDiamond() {
    // Captures the game and not the box, so the payment does not depend on the box when the effect
    // calls it.
    const auto collect = [&game = game()] {
        game.audio.playSound(sounds::kSFXBoxCollectDiamond);
        game.economy.payBoxInDiamonds();
    };
    if (const bvskel::SlotImage* diamond = skeleton().getObjectFromSlot("flyingbox/diamond")) {
        // The last scale and rotation do not include the skeleton's own mirroring. For a box from
        // the right the mirror is -1, so a rotation of 30 is passed on as -30.
        const double mirror = skeleton().xScale();
        notify(kDiamondEffect,
               {diamond->node->localToContent(), diamond->lastScaleX * mirror, diamond->lastScaleY,
                diamond->lastRotation * mirror},
               collect);
    } else {
        // Without an image there is nothing to animate, so the reward is paid at once and not
        // lost.
        collect();
    }
    skeleton().setVisible(false);
    active_ = false;
}

void Box::giveGuests() {
    Economy& economy = game().economy;
    const Point box = positionOfBone("box");
    // By then the box may have entered anew, and that one stays.
    dropGuests(box + Point{0, 20}, guard([this] {
                   if (!active_) skeleton().setAnimationByName("disappearing", false, kMainTrack);
               }));
    // Read once, so that the label shows exactly what is paid.
    const double amount = economy.boxGuests();
    economy.payBoxInGuests(amount);
    showGuestsLabel(box - Point{0, 20}, amount);
    active_ = false;
}

}  // namespace game
