/*
 * Offers diamonds in return for a post on Facebook. The amount in the text and the reward come
 * from the same product, so they agree. Pressing the button sends the post, and everything else
 * waits for the answer: an error only shows an alert, while success shows one, grants the product,
 * notifies listeners and closes the popup.
 */
#include "game/Screens/Popups/ContentPopupFacebookShare.hpp"

#include <fmt/format.h>

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVShop/BVShop.hpp"
#include "bvkit/BVSocial/BVFB.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Dialogs.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/Popups/PopupsStylesheet.hpp"

namespace game {
namespace {

// The product has to be in the catalogue, since the result of the lookup is dereferenced at once.
const bvkit::Product& offerOf(GameContext& game) {
    return *game.economy.products.getProduct(kProductHardCurrencyPackFreeFromFacebookShare);
}

void postShareInfo(GameContext& game, bvkit::FBCallback onAnswer) {
    bvkit::BVFB& fb = game.library.fb();
    fb.postToWall({.requestParams = fb.config().shareInfo, .callback = std::move(onAnswer)});
}

void showAlert(GameContext& game, std::string title, std::string message) {
    game.core.runtime.device().get<engine::Dialogs>().showAlert({std::move(title), std::move(message), {"OK"}});
}

}  // namespace

ContentPopupFacebookShare::ContentPopupFacebookShare(bvkit::BVContentStack& stack, GameContext& game,
                                                     const Params& params)
    : PopupFrame(stack, game, {.title = "FREE DIAMONDS!", .size = {280, 280}, .onClosed = params.callback}) {
    using namespace PopupsStylesheet;
    const double diamonds = offerOf(game).purchasedCreditsOfType(kCreditHardCurrency);
    const auto icon = addIcon("fbgift", top() + 46);
    addText(text::Description,
            fmt::format("Would you like to share about this game on Facebook and get {} FREE diamonds?", diamonds),
            icon->boundsInParent().yMax + 40, 0.85);
    addButton(button::Green, "YEAH!", {0, buttonLine()}, [this] { share(); });
}

void ContentPopupFacebookShare::share() {
    game().audio.playSound(sounds::kSFXButton);
    // The post earns its diamonds even when the popup has gone by the time of the answer.
    postShareInfo(game(), [&game = game(), closePopup = guard([this] { close(); })](const bvkit::FBEvent& answer) {
        // Returns before the purchase, and leaves the popup open so that the player can try again.
        if (answer.isError) return showAlert(game, "Error", "Sorry, we could not post your message...");
        showAlert(game, "Success", "Message posted!");
        // Uses the captured `game` and not the popup, which may no longer exist.
        game.library.shop().buy(&offerOf(game));
        game.core.notification.notify(kDidBuyFacebookNotification);
        // The one step that needs the popup itself, and therefore the one that is wrapped in a
        // guard.
        closePopup();
    });
}

}  // namespace game
