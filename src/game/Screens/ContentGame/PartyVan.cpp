/*
 * Takes the van through its visit, driven by the ends of its animations. The skeleton's start sets
 * off `arrive`; 600 ms after that animation ends the reward popup is requested, and `leave` plays
 * the way out, whose end calls `onGone_`. `waiting_` is true only between the popup and the
 * departure.
 */
#include "game/Screens/ContentGame/PartyVan.hpp"

#include "bvkit/BVAudio/BVAudio.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Constants.hpp"
#include "game/Screens/ContentGame/SimpleSkeleton.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {
namespace {

// The lights loop on a track of their own, so that they go on while arriving and leaving replace
// each other on the other track.
constexpr int kLightsTrack = 1;
constexpr int kDrivingTrack = 2;

}  // namespace

PartyVan::PartyVan(GameContext& game, std::string_view skin, double amountGuests, Callback onGone)
    : BVGameObject(game.core), game_(game), amountGuests_(amountGuests), onGone_(std::move(onGone)) {
    skeleton_ =
        adopt(insert(newSimpleSkeleton(game, std::string(engine::textOf<resourcesFolder + "PartyVan/party_van.json">),
                                       {"arrive", "leave", "lights"}, std::bind_front(&PartyVan::onAnimationEnd, this),
                                       {.onStart = [this, skin](bvskel::BVSkeleton&) { arrive(skin); }})));
    skeleton_->setPosition(core().screen.center());
}

void PartyVan::arrive(std::string_view skin) {
    skeleton_->changeSkin(skin);
    skeleton_->setAnimationByName("lights", true, kLightsTrack);
    skeleton_->setAnimationByName("arrive", false, kDrivingTrack);
    game_.audio.playSound(sounds::kSFXPartyVanArrive);
    // Sent before `showReward` begins to listen for the same signal, so the van does not send
    // itself away.
    notify(kPopAllContents);
}

void PartyVan::onAnimationEnd(std::string_view animation) {
    if (animation == "arrive") startTimer(600ms, [this] { showReward(); });
    if (animation == "leave") engine::call(onGone_);
}

void PartyVan::showReward() {
    waiting_ = true;
    // A popup that is swept away never answers.
    listen(kPopAllContents, &PartyVan::leave);
    notify(kUnlockContentGame);
    notify(kShowPopup, {popupBackgroundRewardVelFile,
                        BackgroundRewardParams{.coins = amountGuests_, .callback = guard([this] { leave(); })}});
}

void PartyVan::leave() {
    // Both the popup's answer and the signal lead here. The first to come clears `waiting_`, and a
    // second one returns without playing the departure again.
    if (!isAlive() || !std::exchange(waiting_, false)) return;
    skeleton_->setAnimationByName("leave", false, kDrivingTrack);
    game_.audio.playSound(sounds::kSFXPartyVanLeave);
}

}  // namespace game
