/// An interstitial network that needs no plug-in: after a short wait it has a drawn test ad for any screen.
#pragma once

#include <map>
#include <string>

#include "bvkit/BVCore/BVTimer.hpp"
#include "bvkit/BVNatives/AdNetworkAdapter.hpp"

namespace bvkit {

class BVDummyInterstitial final : public AdNetworkAdapter {
public:
    static constexpr std::string_view kName = "dummyInterstitial";

    explicit BVDummyInterstitial(AdNetworkContext context);

    void init(const NetworkParams&, const AdCallbacks& callbacks) override { close_ = callbacks.interstitialClose; }
    void prepareInterstitial(const std::string& screen, PrepareAnswer answer) override;
    void displayInterstitial(const Ad& ad, const std::string& screen) override;
    Ad getPreparedInterstitial(const std::string& screen) override;
    /// No ad survives a long suspension.
    bool validateCache(const Ad& ad) override;

private:
    AdNetworkContext context_;
    Callback close_;
    std::map<std::string, Ad> prepared_;
    TimerControls timers_;
    Lifetime lifetime_;
};

}  // namespace bvkit
