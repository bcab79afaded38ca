/*
 * Words one popup for either currency that has run short and chooses the way out to match. Time
 * tokens get a button that only closes, while diamonds get one that leads to the store.
 */
#include "game/Screens/Popups/ContentPopupMissingCredits.hpp"

#include "bvkit/BVAudio/BVAudio.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Screens/Popups/PopupsStylesheet.hpp"

namespace game {
namespace {

std::string currencyName(const MissingCreditsParams& params) {
    return params.premiumCurrency ? "time tokens" : "diamonds";
}

}  // namespace

ContentPopupMissingCredits::ContentPopupMissingCredits(bvkit::BVContentStack& stack, GameContext& game,
                                                       const Params& params)
    : PopupFrame(
          stack, game,
          {.title = "Not enough " + currencyName(params) + "!", .size = {260, 260}, .onClosed = params.callback}) {
    using namespace PopupsStylesheet;
    addIcon(params.premiumCurrency ? "notenoughpartytimes" : "notenoughdiamonds", top() + 36);
    addText(text::Description, "You don't have enough " + currencyName(params) + " to buy this yet!", 28, 0.6);
    if (params.premiumCurrency) {
        addClosingButton(button::Green, "OK", {0, buttonLine()});
    } else {
        addButton(button::Green, "Get", {0, buttonLine()}, [this] { goToStore(); });
    }
}

void ContentPopupMissingCredits::goToStore() {
    game().audio.playSound(sounds::kSFXMenuClose);
    // Finishing with this callback, not through `close()`, leaves `params.callback` uncalled, so
    // whoever opened the popup doesn't carry on while the store is being asked for.
    finish([this] { notify(kShowIAPShop); });
}

}  // namespace game
