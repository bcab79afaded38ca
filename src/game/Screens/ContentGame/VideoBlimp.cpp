/*
 * Runs the blimp through its phases: it crosses to and fro until tapped, stops to make its offer,
 * shows the video, then drops its guests and flies off. The steps are chained by callbacks:
 * `playVideo` ends in a purchase, the purchase notice starts `descend`, its transition calls
 * `releaseGuests`, and the end of that animation calls `leave`. `phase_` decides which calls still
 * count, so that an answer to the popup that comes too late changes nothing.
 */
#include "game/Screens/ContentGame/VideoBlimp.hpp"

#include "bvkit/BVAds/BVAds.hpp"
#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVShop/BVShop.hpp"
#include "bvskel/BVSkeleton.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Constants.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {
namespace {

// Separate names for the two axes, since `leave` moves the blimp along both at once.
constexpr std::string_view kMovementTransition = "kMovementTransition";
constexpr std::string_view kHeightTransition = "kHeightTransition";
// The direction plays on a track of its own, so that a turn leaves the looping video animation
// running.
constexpr int kMainTrack = 1;
constexpr int kDirectionTrack = 2;
/// How far beyond the screen it turns round.
constexpr double kMargin = 90;

// The product must exist, as the pointer is not tested.
const bvkit::Product& offerProduct(GameContext& game) {
    return *game.economy.products.getProduct(kProductVideoOffer);
}

}  // namespace

VideoBlimp::VideoBlimp(GameContext& game, GuestsSpawner& guestsSpawner)
    : FlyingEvent(game, guestsSpawner, std::string(engine::textOf<resourcesFolder + "VideoBlimp/videoblimp.json">),
                  {"left", "right", "video", "releasing_guests"}) {
    game.economy.videoOffer.init();
    game.economy.videoOffer.check();
}

void VideoBlimp::onStart() {
    listen(bvkit::kNotificationDidBuy, [this](const bvkit::Product& product) {
        if (product.name != kProductVideoOffer) return;
        // The reward is stored with the spent offer, so that a game that ends before the guests drop still pays them.
        game().economy.ledger.owe(keys::kVideoRewardOwed, amountGuests_);
        descend();
    });
    // A popup that is swept away never answers.
    listen(kPopAllContents, &VideoBlimp::decline);
}

bool VideoBlimp::check() const {
    return game().library.ads().hasIncentivizedOfferAvailable() &&
           game().economy.products.canBuyProductWithCredits(offerProduct(game()));
}

int VideoBlimp::setup() {
    const int side = pickSide();
    // A blimp that is still flying off has a transition that would hide it on ending.
    cancelAllTransitions();
    resetAt({beyondEdge(side, kMargin), core().screen.centerY - 150});
    return side;
}

void VideoBlimp::enter(const Callback& failCallback) {
    if (phase_ != Phase::Away) return;
    if (!check()) return engine::call(failCallback);
    phase_ = Phase::Crossing;
    skeleton().setAnimationByName("video", true, kMainTrack);
    // `setup` gives the side where it starts, so a start at -1 heads for 1.
    crossTo(-setup());
    awaitTap();
}

void VideoBlimp::crossTo(int side) {
    heading_ = side;
    skeleton().setAnimationByName(side < 0 ? "left" : "right", false, kDirectionTrack);
    transitionTo(skeleton(),
                 {.x = beyondEdge(side, kMargin),
                  .time = 15s,
                  .easing = easing::inOutSine,
                  .onComplete = [this] { crossTo(-heading_); }},
                 kMovementTransition);
}

void VideoBlimp::onTapped() {
    phase_ = Phase::Offering;
    transitionTo(
        skeleton(),
        {.x = core().screen.centerX + pickSide() * 80, .time = 1s, .delay = 200ms, .easing = easing::inOutQuad},
        kMovementTransition);
    game().audio.playSound(sounds::kSFXMenuOpen);
    notify(kShowPopup,
           {popupVideoOfferVelFile, VideoOfferParams{.available = check(),
                                                     .onAccept = guard([this](double guests) { playVideo(guests); }),
                                                     .onDecline = guard([this] { decline(); })}});
}

void VideoBlimp::decline() {
    // The sweep of popups calls this in any phase, but only an open offer may be called off.
    if (phase_ == Phase::Offering) leave();
}

void VideoBlimp::playVideo(double amountGuests) {
    if (phase_ != Phase::Offering) return;
    // The offer is tested again, since it may have lapsed while the popup was open.
    if (!check()) return leave();
    // Set before the video starts, so that popups swept away meanwhile do not send the blimp off.
    phase_ = Phase::Rewarding;
    amountGuests_ = amountGuests;
    const auto onVideoEnd = [this](bool watched) {
        if (!watched) return leave();
        // The guests are not paid here: the purchase notice that `onStart` listens for books them
        // and goes on.
        game().library.shop().buy(&offerProduct(game()));
    };
    game().library.ads().showIncentivizedOffer(guard(onVideoEnd), bvkit::kBVAdsIncentivizedInterstitialType);
}

void VideoBlimp::descend() {
    transitionTo(skeleton(),
                 {.y = core().screen.centerY + 65,
                  .time = 1s,
                  .easing = easing::inOutQuad,
                  .onComplete = [this] { releaseGuests(); }},
                 kHeightTransition);
}

void VideoBlimp::releaseGuests() {
    skeleton().setAnimationByName("releasing_guests", false, kMainTrack);
    const Point hatch = positionOfBone("root") + Point{0, 40};
    dropGuests(hatch);
    game().economy.ledger.payOwed(keys::kVideoRewardOwed);
    showGuestsLabel(hatch - Point{0, 90}, amountGuests_);
}

void VideoBlimp::onAnimationEnd(std::string_view animation) {
    if (animation == "releasing_guests") leave();
}

void VideoBlimp::leave() {
    // Counts as away from the first moment of the exit, so `enter` can bring it back before it is
    // out of sight.
    phase_ = Phase::Away;
    transitionTo(skeleton(), {.y = core().screen.screenTop, .time = 1s, .easing = easing::inBack}, kHeightTransition);
    transitionTo(skeleton(),
                 {.x = beyondEdge(heading_, 50),
                  .time = 1s,
                  .easing = easing::inQuart,
                  .onComplete = [this] { skeleton().setVisible(false); }},
                 kMovementTransition);
}

}  // namespace game
