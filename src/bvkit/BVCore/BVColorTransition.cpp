/*
 * Animates a drawable's fill colour through setters that the tweens call with the current level,
 * either mixing two whole colours or changing one component.
 */
#include "bvkit/BVCore/BVColorTransition.hpp"

namespace bvkit::BVColorTransition {

engine::Tween colorTransition(engine::Tweens& tweens, engine::Drawable& object, Params params) {
    const auto paint = [&object, from = params.colorFrom, to = params.colorTo, keep = params.keepAlpha](double step) {
        const Color color = mix(from, to, step);
        // The opacity is read anew at every step, so a change made to it meanwhile is kept.
        object.setFillColor(keep ? color.withAlpha(object.fillColor().a) : color);
    };
    return tweens.to(object, {.values = {{[] { return 0.0; }, paint, 1}},
                              .time = params.time,
                              .delay = params.delay,
                              .easing = std::move(params.ease),
                              .onComplete = std::move(params.onComplete)});
}

engine::TweenedValue component(engine::Drawable& object, double Color::*part, double value) {
    const auto set = [&object, part](double level) {
        // Starting from the current colour leaves the other components to whatever else changes
        // them.
        Color color = object.fillColor();
        color.*part = level;
        object.setFillColor(color);
    };
    return {[&object, part] { return object.fillColor().*part; }, set, value};
}

}  // namespace bvkit::BVColorTransition
