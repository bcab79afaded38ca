/// The nine named points of an object, as an older way to give its anchor.
#pragma once

#include "engine/core/Geometry.hpp"

namespace bvkit {

/// Row by row, from the top left.
enum class ReferencePoint {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Center,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

constexpr engine::Point convertReferencePointConstantsToAnchor(ReferencePoint point) {
    const int column = static_cast<int>(point) % 3;
    const int row = static_cast<int>(point) / 3;
    return {column / 2.0, row / 2.0};
}

}  // namespace bvkit
