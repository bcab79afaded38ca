/*
 * Wraps the tween's easing in a loop, so that one run covers both ways.
 */
#include "game/Screens/Motion.hpp"

#include "bvkit/BVCore/BVEasing.hpp"

namespace game {

engine::TweenParams swinging(engine::TweenParams tween, int runs) {
    tween.easing = bvkit::BVEasing::loopEasing(tween.easing);
    tween.iterations = runs;
    return tween;
}

}  // namespace game
