/// Tweens of a fill colour: as a whole, or one component at a time.
#pragma once

#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/scene/Drawable.hpp"
#include "engine/scene/Tweens.hpp"

namespace bvkit::BVColorTransition {

struct Params {
    Color colorFrom = engine::kWhite;
    Color colorTo = engine::kBlack;
    /// For colours that are given without an opacity: the object keeps its own.
    bool keepAlpha = false;
    Milliseconds time = 1000ms;
    Milliseconds delay = 0ms;
    Easing ease = easing::linear;
    Callback onComplete;
};

engine::Tween colorTransition(engine::Tweens& tweens, engine::Drawable& object, Params params = {});

/// One component of the fill colour, for a tween of that object: `.values = {component(label, &Color::r, 0)}`.
engine::TweenedValue component(engine::Drawable& object, double Color::*part, double value);

}  // namespace bvkit::BVColorTransition
