/// Between content units and the simulation's meters. Only this folder's source files include it.
#pragma once

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Geometry.hpp"

namespace engine::meters {

inline constexpr double kContentUnits = 30;

/// The simulation aborts on numbers that are not finite, or that overflow in its products.
inline float bounded(double number) {
    constexpr double kLargest = 1e9;
    return std::isnan(number) ? 0 : static_cast<float>(std::clamp(number, -kLargest, kLargest));
}

inline float notNegative(double number) {
    return std::max(0.0F, bounded(number));
}

inline b2Vec2 from(Point point) {
    return {bounded(point.x / kContentUnits), bounded(point.y / kContentUnits)};
}

inline Point toContent(b2Vec2 vector) {
    return Point{vector.x, vector.y} * kContentUnits;
}

}  // namespace engine::meters
