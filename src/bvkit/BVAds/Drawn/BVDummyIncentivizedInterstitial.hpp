/// A rewarded network that needs no plug-in: a drawn test video that earns the reward after five seconds.
#pragma once

#include "bvkit/BVCore/BVTimer.hpp"
#include "bvkit/BVNatives/AdNetworkAdapter.hpp"

namespace bvkit {

class BVDummyIncentivizedInterstitial final : public AdNetworkAdapter {
public:
    static constexpr std::string_view kName = "dummyIncentivizedInterstitial";

    explicit BVDummyIncentivizedInterstitial(AdNetworkContext context);

    /// A request made while another is being served gets no answer.
    void prepareIncentivizedInterstitial(PrepareAnswer answer) override;
    void showIncentivizedInterstitial(const Ad& video, RewardAnswer answer) override;
    Ad getPreparedIncentivizedInterstitial() override { return prepared_; }

private:
    AdNetworkContext context_;
    Ad prepared_;
    TimerControls timers_;
    Lifetime lifetime_;
};

}  // namespace bvkit
