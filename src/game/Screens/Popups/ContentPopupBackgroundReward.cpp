/*
 * Lays out the whole popup in its constructor: an icon, two texts and one button. The frame has no
 * Close button, so "NICE!" is the button that closes it. The caller's callback is handed to the
 * frame, to be run on closing.
 */
#include "game/Screens/Popups/ContentPopupBackgroundReward.hpp"

#include "game/Screens/Popups/PopupsStylesheet.hpp"
#include "game/Util.hpp"

namespace game {

ContentPopupBackgroundReward::ContentPopupBackgroundReward(bvkit::BVContentStack& stack, GameContext& game,
                                                           const Params& params)
    : PopupFrame(stack, game,
                 {.title = "While you were out...",
                  .size = {260, 260},
                  .hasCloseButton = false,
                  .onClosed = params.callback}) {
    using namespace PopupsStylesheet;
    addIcon("partyvan", top() + 38);
    addText(text::Description, "...a party van brought", 10);
    addText(text::Amount, formatHugeNumber(params.coins) + " ©", 40);
    addClosingButton(button::Green, "NICE!", {0, buttonLine()});
}

}  // namespace game
