/// What all skeletons of a game share: the services that they use, and the data of the files that have been read.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "bvkit/BVContents/Presentation.hpp"

namespace engine {
struct SkeletonData;
}

namespace bvskel {

/// Skeleton files are laid out at four times their size on screen.
inline constexpr double kSkeletonScale = 0.25;

class SkeletonContext {
public:
    explicit SkeletonContext(const bvkit::Presentation& ui) : ui(ui) {}
    SkeletonContext(const SkeletonContext&) = delete;
    SkeletonContext& operator=(const SkeletonContext&) = delete;

    const bvkit::Presentation ui;

    /// Reads the file among the resources, unless its data are still in use. Throws when it is missing or malformed.
    std::shared_ptr<const engine::SkeletonData> dataOf(const std::string& json);
    /// Keeps the file's data for good.
    void preloadJson(const std::string& json) { preloaded_.insert_or_assign(json, dataOf(json)); }

private:
    std::map<std::string, std::weak_ptr<const engine::SkeletonData>> inUse_;
    std::map<std::string, std::shared_ptr<const engine::SkeletonData>> preloaded_;
};

}  // namespace bvskel
