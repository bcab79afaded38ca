/// The loading screen: the launch image and an indicator for a fixed time, with every touch locked.
#pragma once

#include <string_view>
#include <vector>

#include "bvkit/BVContents/BVContentStack.hpp"

namespace bvkit {

class BVContentLoading final : public BVContent {
public:
    using Params = LoadingConfig;
    static constexpr std::string_view kPath = "bvkit.BVContents.BVContentLoading.BVContentLoading";

    BVContentLoading(BVContentStack& contentStack, Params params);

private:
    void onStart() override;
    void addLaunchImage();

    Params params_;
};

struct LaunchImage {
    std::string_view file;
    Size size;
    double rotation = 0;
};

/// The launch images that suit a device, best first. `contentScale` is in content units per pixel.
std::vector<LaunchImage> launchImageCandidates(const BVPlatform& platform, Size screen, double contentScale);

}  // namespace bvkit
