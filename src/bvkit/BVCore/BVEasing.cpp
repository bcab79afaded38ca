/*
 * Builds easings out of other easings by changing the time, start or change handed to the inner
 * one. Each combinator returns a closure that owns its inputs, so results can be nested freely and
 * outlive what they were made from. Time runs from 0 to the duration, and the value from start to
 * start plus change.
 */
#include "bvkit/BVCore/BVEasing.hpp"

#include <cmath>

namespace bvkit::BVEasing {
namespace {

// Floor rather than truncation keeps negative times in range: -100 of 1000 becomes 900. A time
// equal to the duration becomes 0.
double wrapped(double t, double duration) {
    return t - std::floor(t / duration) * duration;
}

}  // namespace

double continuousLoop(double t, double duration, double start, double change) {
    // The factor is 0 at the start, 1 at half time and 0 again at the end.
    return start + change * (1 - std::abs(2 * t / duration - 1));
}

double constantFrom(double /*t*/, double /*duration*/, double start, double /*change*/) {
    return start;
}

Easing constant(double value) {
    return [value](double, double, double, double) { return value; };
}

Easing bezier1D(std::vector<double> controlPoints) {
    engine::require(!controlPoints.empty(), "a Bezier curve needs a control point");
    return [controlPoints = std::move(controlPoints)](double t, double duration, double start, double change) {
        // Works on a copy, because each call folds the points down to one. Neighbours are blended
        // until a single point is left: {0, 1, 0} at half time becomes {0.5, 0.5}, then {0.5},
        // which is half the change.
        std::vector<double> points = controlPoints;
        for (; points.size() > 1; points.pop_back()) {
            for (std::size_t i = 1; i < points.size(); ++i)
                points[i - 1] = std::lerp(points[i - 1], points[i], t / duration);
        }
        return start + change * points.front();
    };
}

Easing loopEasing(const Easing& easing) {
    return zigZagEasings(easing, easing);
}

Easing zigZagEasings(Easing out, Easing back) {
    // The second half runs its easing backwards, so it begins at the end value where the first
    // half stopped.
    return concatEasingsFrac(std::move(out), reverseEasing(std::move(back)));
}

Easing concatEasingsFrac(Easing first, Easing second, double fraction) {
    engine::require(fraction > 0 && fraction < 1, "the easings must meet inside the run");
    return [first = std::move(first), second = std::move(second), fraction](double t, double duration, double start,
                                                                            double change) {
        // Each part is stretched to the full duration: with a fraction of 0.25 and a duration of
        // 1000, time 100 reaches the first as 400, and time 625 reaches the second as 500. The
        // meeting point itself belongs to the first.
        const double beyond = t - fraction * duration;
        return beyond <= 0 ? first(t / fraction, duration, start, change)
                           : second(beyond / (1 - fraction), duration, start, change);
    };
}

Easing phaseEasing(Easing easing, Milliseconds phase) {
    return [easing = std::move(easing), phase](double t, double duration, double start, double change) {
        return easing(wrapped(t + phase.count(), duration), duration, start, change);
    };
}

Easing phaseFracEasing(Easing easing, double phaseFrac) {
    return [easing = std::move(easing), phaseFrac](double t, double duration, double start, double change) {
        return easing(wrapped(t + phaseFrac * duration, duration), duration, start, change);
    };
}

Easing reverseEasing(Easing easing) {
    return [easing = std::move(easing)](double t, double duration, double start, double change) {
        return easing(duration - t, duration, start, change);
    };
}

Easing mirrorEasing(Easing easing) {
    return [easing = std::move(easing)](double t, double duration, double start, double change) {
        // A linear run from 0 to 10 gives 7.5 at a quarter of the time.
        return easing(t, duration, start + change, -change);
    };
}

Easing chopEasing(Easing easing, double startFrac, double endFrac) {
    return [easing = std::move(easing), startFrac, endFrac](double t, double duration, double start, double change) {
        // The values at the cut ends depend on duration, start and change, which are known only at
        // the call, so they are worked out anew each time.
        return chopEasing1D(easing, startFrac, endFrac, duration, start, change)(t, duration, start, change);
    };
}

Easing chopEasing1D(Easing easing, double startFrac, double endFrac, double duration, double start, double change) {
    const double first = easing(startFrac * duration, duration, start, change);
    const double last = easing(endFrac * duration, duration, start, change);
    // A stretch with equal ends cannot be scaled to the change, and would divide by zero below.
    if (first == last) return constant(first);
    // Scales and shifts the inner easing so that the stretch covers the whole change. For a
    // quadratic from 0 to 10 cut from 0.5 to 1, the ends are 2.5 and 10: the dilation is 4/3, the
    // new start -3.33 and the new change 13.33, which gives 0 at the beginning and 10 at the end.
    // The start and change passed at the call are ignored.
    const double dilation = change / (last - first);
    return [=, easing = std::move(easing)](double t, double callDuration, double, double) {
        return easing((endFrac - startFrac) * t + startFrac * duration, callDuration,
                      start + dilation * (start - first), dilation * change);
    };
}

}  // namespace bvkit::BVEasing
