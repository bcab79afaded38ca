/*
 * Shows an instruction that pops up to full size when started, and shrinks away again before it
 * removes itself.
 */
#include "game/Screens/ContentTutorial/TutorialLabel.hpp"

#include "bvkit/BVStyle/BVStyle.hpp"
#include "game/Screens/ContentTutorial/TutorialStylesheet.hpp"
#include "game/Screens/Motion.hpp"

namespace game {

TutorialLabel::TutorialLabel(GameContext& game, const LabelParams& params) : TutorialDisplay(game) {
    setPosition(params.position);
    insert(game.style.newText({.style = TutorialStylesheet::text::Label, .label = std::string(params.text)}));
}

void TutorialLabel::onStart() {
    transitionFrom(*this, scaleTo(kVanishingScale, {.time = 400ms, .easing = easing::outBack}));
}

void TutorialLabel::finish() {
    // A label finished within its first 400 ms is still growing, and two transitions would then
    // drive the same scale.
    cancelAllTransitions();
    transitionTo(*this, scaleTo(kVanishingScale,
                                {.time = 400ms, .easing = easing::inBack, .onComplete = [this] { removeSelf(); }}));
}

}  // namespace game
