/// Arranges rectangles on a page that is as small as is easily found.
#pragma once

#include <optional>
#include <vector>

#include "bake/Image.hpp"

namespace bake {

struct Packing {
    Size page;
    /// The top-left corner of each rectangle, in the order given.
    std::vector<Position> corners;
};

/// Keeps `margin` free on every side of each rectangle. Gives nothing if a square of `maxSide` is too small.
std::optional<Packing> pack(const std::vector<Size>& sizes, int margin, int maxSide);

}  // namespace bake
