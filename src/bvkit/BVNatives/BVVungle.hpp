/// The network whose plug-in keeps one video ready by itself. Whichever placement shows it first uses it up.
#pragma once

#include "bvkit/BVNatives/PluginAdapter.hpp"

namespace bvkit {

class BVVungle final : public PluginAdapter {
public:
    using PluginAdapter::PluginAdapter;

    void init(const NetworkParams& params, const AdCallbacks& callbacks) override;

    void prepareInterstitial(const std::string& screen, PrepareAnswer answer) override;
    void displayInterstitial(const Ad& ad, const std::string& screen) override;
    Ad getPreparedInterstitial(const std::string&) override { return getPreparedIncentivizedInterstitial(); }
    bool validateCache(const Ad& ad) override;

    void prepareIncentivizedInterstitial(PrepareAnswer answer) override;
    void showIncentivizedInterstitial(const Ad& ad, RewardAnswer answer) override;
    Ad getPreparedIncentivizedInterstitial() override;

private:
    AdCallbacks interstitialCallbacks_;
};

}  // namespace bvkit
