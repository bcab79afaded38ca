/*
 * Moves the arrow along its own axis: it rises into place from 50 behind the tip, bobs until
 * finish is called, then shoots 100 forward and removes itself.
 */
#include "game/Screens/ContentTutorial/TutorialArrow.hpp"

#include "game/Screens/Motion.hpp"

namespace game {
namespace {

constexpr std::string_view kAnimationTransition = "kAnimationTransition";

}  // namespace

TutorialArrow::TutorialArrow(GameContext& game, const ArrowParams& params)
    : TutorialDisplay(game), image_(addArrowImage(*this, params)) {}

void TutorialArrow::onStart() {
    const auto bob = [this] {
        transitionTo(*image_, swinging({.y = 15, .time = 2500ms, .easing = easing::inOutQuad}), kAnimationTransition);
    };
    // The bobbing starts on completion, so the entrance and the swing never drive y together.
    transitionFrom(*image_, {.y = 50, .alpha = 0, .time = 1000ms, .easing = easing::inOutQuad, .onComplete = bob},
                   kAnimationTransition);
}

void TutorialArrow::finish() {
    transitionTo(*image_, {.y = -100, .time = 200ms, .onComplete = [this] { removeSelf(); }}, kAnimationTransition);
}

}  // namespace game
