/// Dresses the guests: each row of a table of looks stacks shared SVG parts in colours of its own.
#pragma once

#include <vector>

#include "bake/Files.hpp"
#include "bake/Sheet.hpp"

namespace bake {

/// One frame for each look of `table`, whose folder holds the parts.
std::vector<Frame> guestFrames(const Path& table);

}  // namespace bake
