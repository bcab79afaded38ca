/*
 * Fits texts by measuring them at a known font size and then reducing it, in one step for a single
 * line and in small steps for wrapped text.
 */
#include "game/Screens/MenuFrame/TextFit.hpp"

#include <cmath>

namespace game {

void setFittedText(engine::Text& text, std::string label, double fullSize, double maxWidth) {
    // An unchanged label keeps its size, even if the width given is new.
    if (label == text.text()) return;
    text.setFontSize(fullSize);
    text.setText(std::move(label));
    // Width grows in proportion to the font: 200 wide at size 20 with room for 150 gives size 15.
    if (text.width() > maxWidth) text.setFontSize(fullSize * maxWidth / text.width());
}

void setFittedLabel(bvkit::WidgetButton& button, const bvkit::ButtonStyle& style, std::string label) {
    constexpr double kPadding = 4;
    // The offset counts twice because the label is centred on a shifted point: a width of 100 with
    // an offset of 10 leaves 72.
    const double room = button.width() - 2 * (kPadding + std::abs(style.labelXOffset));
    setFittedText(button.label(), std::move(label), style.fontSize, room);
}

void shrinkToHeight(engine::Text& text, double maxHeight) {
    constexpr double kSmallest = 8;
    // Wrapping changes with the size, so the height is measured again after each step.
    while (text.height() > maxHeight && text.fontSize() > kSmallest) {
        text.setFontSize(text.fontSize() - 0.5);
    }
}

}  // namespace game
