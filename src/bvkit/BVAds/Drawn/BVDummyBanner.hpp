/// A banner network that needs no plug-in: it draws its own test banner.
#pragma once

#include "bvkit/BVNatives/AdNetworkAdapter.hpp"

namespace bvkit {

class BVDummyBanner final : public AdNetworkAdapter {
public:
    static constexpr std::string_view kName = "dummyBanner";

    explicit BVDummyBanner(AdNetworkContext context) : context_(std::move(context)) {}
    ~BVDummyBanner() override { engine::removeAndReset(banner_); }

    void showBanner(Point position, Point anchor, BannerReport report) override;
    void hideBanner() override { engine::removeAndReset(banner_); }

private:
    void follow();

    AdNetworkContext context_;
    Ref<engine::Node> banner_;
};

}  // namespace bvkit
