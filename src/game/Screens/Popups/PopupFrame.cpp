/*
 * Builds a titled box over a darkened screen, moves both in and out, and offers derived popups the
 * helpers that fill the box. A derived constructor adds its parts once this one has made the box;
 * `onStart` then plays the entrance and `onFinish` the exit. The closing buttons meet in the
 * virtual `closeButtonEvent`, where a popup can add a step of its own before the shared sound and
 * the caller's `onClosed`.
 */
#include "game/Screens/Popups/PopupFrame.hpp"

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVContents/BVTouchLocker.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Screens/Motion.hpp"
#include "game/Screens/Popups/PopupsStylesheet.hpp"

namespace game {

PopupFrame::PopupFrame(bvkit::BVContentStack& stack, GameContext& game, PopupFrameOptions options)
    : BVContent(stack), game_(game), options_(std::move(options)) {
    // From here on only `options_` may be read, since `options` has been moved from.
    auto& style = game.style;
    const auto [width, height] = options_.size;
    insert(style.newBackground({.style = GeneralStylesheet::background::DarkOverlay}))
        ->setPosition(game.core.screen.center());
    bvkit::lockLocalTouch(*this);

    box_ = insert(style.newBox({.style = GeneralStylesheet::box::Default, .width = width, .height = height}));
    box_->insert(
        style.newHolder({.style = PopupsStylesheet::holder::Box, .label = options_.title, .x = 0, .y = top()}));
    if (options_.hasCloseButton) addClosingButton(GeneralStylesheet::button::Close, "", {width / 2, top() + 15});
}

void PopupFrame::onStart() {
    activate([this] { closeButtonEvent(); });
    setAlpha(0);
    transitionTo(*this, {.alpha = 1, .time = 200ms});
    // Set at once, because the growth waits 200 ms for the overlay's fade; without it the box
    // would show at full size until then.
    box_->setScale(kVanishingScale);
    moveIn(*box_, scaleTo(1, {.time = 300ms, .delay = 200ms, .easing = easing::outBack}));
}

void PopupFrame::onFinish(Callback callback) {
    transitionTo(*box_, scaleTo(kVanishingScale, {.time = 400ms, .easing = easing::inBack}));
    // Ends last, at 600 ms against the box's 400, so the callback runs when both movements are
    // over.
    moveOut(*this, {.alpha = 0, .time = 400ms, .delay = 200ms}, {.onEnd = std::move(callback)});
}

void PopupFrame::closeButtonEvent() {
    game_.audio.playSound(sounds::kSFXMenuClose);
    close();
}

Ref<engine::Node> PopupFrame::addIcon(std::string_view frame, double iconTop) {
    const auto icon = box_->insert(game_.style.newImage({PopupsStylesheet::imageSheet, frame}, {0, iconTop}));
    // Hangs the icon from its upper edge, so a popup that rescales it afterwards leaves that edge
    // at `iconTop` and moves only the lower one.
    icon->setAnchor({0.5, 0});
    return icon;
}

Ref<engine::Node> PopupFrame::addText(const bvkit::TextStyle& style, std::string label, double y, double widthShare) {
    return box_->insert(game_.style.newText({.style = style,
                                             .label = std::move(label),
                                             .y = y,
                                             .width = options_.size.width * widthShare,
                                             .align = engine::Align::Center}));
}

void PopupFrame::addButton(const bvkit::ButtonStyle& style, std::string label, Point position, Callback onRelease) {
    // A second finger may still hold another button of a popup that is closing.
    const auto whileOpen = [this, onRelease = std::move(onRelease)] {
        if (active()) onRelease();
    };
    box_->insert(game_.style.newButton(
        {.style = style, .label = std::move(label), .x = position.x, .y = position.y, .onRelease = whileOpen}));
}

void PopupFrame::addClosingButton(const bvkit::ButtonStyle& style, std::string label, Point position) {
    // The call is made on release, when the derived popup is complete, so its override is reached
    // even for the button that the base constructor adds.
    addButton(style, std::move(label), position, [this] { closeButtonEvent(); });
}

}  // namespace game
