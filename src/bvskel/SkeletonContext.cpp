/*
 * Finds a skeleton's data by file name, sharing one copy among those that hold it: the map's
 * pointers are weak, so once the last holder lets go the next request reads the file again.
 */
#include "bvskel/SkeletonContext.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
#include "engine/skeleton/SkeletonReader.hpp"

namespace bvskel {

std::shared_ptr<const engine::SkeletonData> SkeletonContext::dataOf(const std::string& json) {
    if (auto data = inUse_[json].lock()) return data;
    const auto text = ui.core.runtime.files().read(json, engine::Directory::Resources);
    if (!text) throw engine::Error(json + ": the skeleton file is missing");
    auto data = engine::readSkeletonData(*text, json, kSkeletonScale);
    inUse_[json] = data;
    return data;
}

}  // namespace bvskel
