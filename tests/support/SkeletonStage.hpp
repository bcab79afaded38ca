/// A headless host with the library and all that skeletons need, for tests and benchmarks.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "bvkit/BVLibrary.hpp"
#include "bvskel/BVSkeleton.hpp"
#include "support/TestHost.hpp"

namespace support {

/// The prefixes of the house's animations, in the order in which the buildings arrive.
inline constexpr std::array<std::string_view, 12> kBuildings{"red_carpet", "glowsticks",    "jello_bar",  "parthenon",
                                                             "screen",     "ice_statues",   "elephants",  "dinosaur",
                                                             "dj_robot",   "rollercoaster", "dome_tower", "elevator"};

class SkeletonStage : public TestHost {
public:
    explicit SkeletonStage(const TestOptions& options = {});
    ~SkeletonStage();

    /// Adds a skeleton at the screen's centre and starts it.
    engine::Ref<bvskel::BVSkeleton> start(bvskel::BVSkeletonConfig config);
    /// One of the game's files, with the game's emitters and all of its animations in one state.
    engine::Ref<bvskel::BVSkeleton> startScene(const std::string& json);
    /// The house, whose first `buildings` are about to arrive and then idle, each on the track of its number.
    engine::Ref<bvskel::BVSkeleton> startHouse(int buildings);

    bvkit::BVLibrary library;
    bvskel::SkeletonContext skeletons;
};

}  // namespace support
