/// How long the cross-fade from one animation of a skeleton to another lasts.
#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/skeleton/SkeletonData.hpp"

namespace engine {

class MixTable {
public:
    explicit MixTable(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    const SkeletonData& skeletonData() const { return *data_; }

    /// Throws for an unknown animation.
    void setMix(std::string_view from, std::string_view to, double seconds);
    /// 0 for a pair that was never set.
    double getMix(const Animation& from, const Animation& to) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::map<std::pair<const Animation*, const Animation*>, double> seconds_;
};

}  // namespace engine
