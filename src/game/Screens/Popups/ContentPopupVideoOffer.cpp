/*
 * Shows either an offer that can be taken or refused, or an apology that can only be closed, as
 * `params.available` decides. The guests are worked out once, on opening, so the number in the
 * text is the one that `onAccept` later receives, even if the income has changed since. Closing by
 * a button other than the green one ends in `onDecline`, which the frame holds as its `onClosed`.
 */
#include "game/Screens/Popups/ContentPopupVideoOffer.hpp"

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVLibrary.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/Popups/PopupsStylesheet.hpp"
#include "game/Util.hpp"

namespace game {
namespace {

constexpr double kLeastGuests = 20;

PopupFrameOptions frameFor(const VideoOfferParams& params) {
    return {.title = params.available ? "VIDEO OFFER" : "SORRY",
            .size = {260, params.available ? 290.0 : 250.0},
            .onClosed = params.onDecline};
}

}  // namespace

ContentPopupVideoOffer::ContentPopupVideoOffer(bvkit::BVContentStack& stack, GameContext& game, const Params& params)
    : PopupFrame(stack, game, frameFor(params)) {
    using namespace PopupsStylesheet;
    Economy& economy = game.economy;
    // The floor keeps the offer worth something at a low income: 3 guests a second with a
    // multiplier of 5 give 15, which is raised to 20, while 10 a second give 50.
    const double guests =
        std::max(economy.party.getCoinsPerSecond() * economy.tuning.videoBlimpSCMultiplier, kLeastGuests);
    const std::string message =
        params.available ? "Yould you like to watch a video and win " + formatHugeNumber(guests) + " guests?"
                         : "Sorry, because of [funny reason here] the video is no longer available. Check back soon!";

    const auto icon = addIcon(params.available ? "videoblimp" : "novideo", top() + 50);
    // The apology takes three lines in the smaller box.
    if (!params.available) icon->setScale(0.85);
    const auto description = addText(text::Description, message, icon->boundsInParent().yMax + 40);
    // The buttons follow the text's lower edge, not `buttonLine()`, because the two messages
    // differ in length.
    const double y = description->boundsInParent().yMax + 30;
    if (params.available) {
        addClosingButton(button::Red, "NAH", {-kPairOffset, y});
        // `params` is captured by value, as the button outlives the reference that the constructor
        // was given.
        addButton(button::Green, "SURE!", {kPairOffset, y}, [this, params, guests] { accept(params, guests); });
    } else {
        addClosingButton(button::Red, "OK...", {0, y});
    }
}

void ContentPopupVideoOffer::closeButtonEvent() {
    game().library.analytics().sendEventHit("Video Ads", "Video Ad refused");
    PopupFrame::closeButtonEvent();
}

void ContentPopupVideoOffer::accept(const Params& params, double guests) {
    game().audio.playSound(sounds::kSFXButton);
    game().library.analytics().sendEventHit("Video Ads", "Video Ad accepted");
    engine::call(params.onAccept, guests);
    // Finishes without `onClosed`, so `onDecline` doesn't follow `onAccept`.
    finish();
}

}  // namespace game
