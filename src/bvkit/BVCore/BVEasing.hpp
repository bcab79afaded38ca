/// Easings made from other easings.
#pragma once

#include <vector>

#include "bvkit/BVCore/Vocabulary.hpp"

namespace bvkit::BVEasing {

/// A triangle: from the start to the end and back.
double continuousLoop(double t, double duration, double start, double change);
/// The start value throughout.
double constantFrom(double t, double duration, double start, double change);
Easing constant(double value);
/// The control points are shares of the change: {0, 1} is linear.
Easing bezier1D(std::vector<double> controlPoints);

/// Out in the first half, and the same way back in the second.
Easing loopEasing(const Easing& easing);
/// Out with one easing, and back along the other.
Easing zigZagEasings(Easing out, Easing back);
/// `first` over `fraction` of the run and `second` over the rest, each across the whole change.
Easing concatEasingsFrac(Easing first, Easing second, double fraction = 0.5);

// Shifted in time, wrapping around.
Easing phaseEasing(Easing easing, Milliseconds phase);
Easing phaseFracEasing(Easing easing, double phaseFrac);

/// Backwards in time.
Easing reverseEasing(Easing easing);
/// The same course, from the end value to the start value.
Easing mirrorEasing(Easing easing);

/// The stretch between two fractions, drawn out over the whole run and the whole change.
Easing chopEasing(Easing easing, double startFrac, double endFrac);
/// The same, worked out once for one duration, start and change.
Easing chopEasing1D(Easing easing, double startFrac, double endFrac, double duration, double start, double change);

}  // namespace bvkit::BVEasing
