/*
 * Pops the badge in, sways it, and changes its label or its whole look while it is shrunk out of
 * sight. `show` shrinks the text alone, whereas `showMaximum` shrinks the whole badge because its
 * holder changes as well. `leave` ends its life, as the badge then removes itself.
 */
#include "game/Screens/ContentGame/MultiplierBadge.hpp"

#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "game/Screens/ContentGame/HudStylesheet.hpp"
#include "game/Screens/Motion.hpp"
#include "game/SettingsKeys.hpp"

namespace game {
namespace {

constexpr double kWobble = 6;

std::string labelFor(int multiplier) {
    return "x" + std::to_string(multiplier);
}

}  // namespace

MultiplierBadge::MultiplierBadge(GameContext& game, int multiplier) : BVGameObject(game.core), game_(game) {
    const auto& screen = game.core.screen;
    const bool leftHanded = game.settings.readBool(keys::kLeftHandedMode, false);
    setPosition({leftHanded ? screen.screenRight - 25 : screen.screenLeft + 25, screen.screenBottom - 95});
    setScale(kVanishingScale);
    // Starts at one end of the sway, so that the swing to `kWobble` in `onStart` is centred on
    // upright.
    setRotation(-kWobble);
    dress(false, multiplier);
}

void MultiplierBadge::onStart() {
    // Scale and rotation are moved by separate transitions, so the sway begins while the badge is
    // still growing.
    transitionTo(*this, scaleTo(1, {.time = 400ms, .easing = easing::outBack}));
    transitionTo(*this, swinging({.rotation = kWobble, .time = 1000ms, .easing = easing::inOutSine}));
}

void MultiplierBadge::dress(bool isMaximum, int multiplier) {
    using namespace HudStylesheet;
    // Both children are rebuilt, so `text_` has to be set anew here for later labels to reach the
    // visible text.
    removeChildren();
    insert(game_.style.newImage(isMaximum ? image::MultiplierHolderSpecial : image::MultiplierHolder));
    text_ = insert(game_.style.newText(
        {.style = isMaximum ? text::MultiplierSpecial : text::Multiplier, .label = labelFor(multiplier)}));
}

void MultiplierBadge::show(int multiplier) {
    swap(*text_, [this, multiplier] { text_->setText(labelFor(multiplier)); });
}

void MultiplierBadge::showMaximum(int multiplier) {
    swap(*this, [this, multiplier] { dress(true, multiplier); });
}

// The change runs between the two halves, at the smallest size, so that no jump is seen. With 250
// ms each way, a swap takes half a second.
void MultiplierBadge::swap(Node& node, Callback change) {
    const auto growBack = [this, &node, change = std::move(change)] {
        change();
        transitionTo(node, scaleTo(1, {.time = 250ms, .easing = easing::outBack}));
    };
    transitionTo(node, scaleTo(kVanishingScale, {.time = 250ms, .easing = easing::inBack, .onComplete = growBack}));
}

void MultiplierBadge::leave() {
    // The fade waits 300 ms and takes 100, so it ends with the 400 ms drop, whose end removes the
    // badge. From 95 above the bottom edge, a drop of 150 ends 55 below it.
    transitionTo(*this, {.alpha = 0, .time = 100ms, .delay = 300ms});
    transitionTo(*this,
                 {.y = y() + 150, .time = 400ms, .easing = easing::inQuart, .onComplete = [this] { removeSelf(); }});
}

}  // namespace game
