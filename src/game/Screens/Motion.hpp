/// Tweens that several screens share.
#pragma once

#include "engine/scene/Tweens.hpp"
#include "game/Vocabulary.hpp"

namespace game {

/// The scale of something that has yet to grow, or has shrunk away.
inline constexpr double kVanishingScale = 0.0001;

/// `tween`, taking both axes to `scale`.
inline engine::TweenParams scaleTo(double scale, engine::TweenParams tween) {
    tween.xScale = tween.yScale = scale;
    return tween;
}

/// `tween`, there and back again within each run, for ever unless `runs` is given.
engine::TweenParams swinging(engine::TweenParams tween, int runs = kEndless);

}  // namespace game
