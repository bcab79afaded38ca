#include "game/Screens/Popups/ContentPopupText.hpp"

#include "game/Constants.hpp"
#include "game/Screens/Popups/PopupsStylesheet.hpp"

namespace game {
namespace {

constexpr Size kBoxSize{260, 210};

}  // namespace

ContentPopupText::ContentPopupText(bvkit::BVContentStack& stack, GameContext& game)
    : PopupFrame(stack, game, {.title = "WARNING!", .size = kBoxSize}) {
    using namespace PopupsStylesheet;
    // High enough for its five lines to clear the button.
    addText(text::Description, std::string(kTimeTravelWarningMessage), -0.07 * kBoxSize.height);
    addClosingButton(button::Green, "Ok...", {0, buttonLine()});
}

}  // namespace game
