/// Reads the skeleton file format of docs/skeletons.md.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.hpp"

namespace engine {

/// Multiplies every length but the header's by `scale`. A fault is an `Error` that names `fileName` and the entry.
std::shared_ptr<const SkeletonData> readSkeletonData(std::string_view text, const std::string& fileName, double scale);

}  // namespace engine
