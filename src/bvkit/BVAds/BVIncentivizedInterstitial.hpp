/// The placement of rewarded videos: it keeps one ready, plays it on request and hands back the network's verdict.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bvkit/BVAds/AcceptedNetworks.hpp"
#include "bvkit/BVAds/BVNetworkOrdering.hpp"
#include "bvkit/BVCore/BVTimer.hpp"

namespace bvkit {

class BVInterstitial;
struct AdsOnScreen;

class BVIncentivizedInterstitial {
public:
    BVIncentivizedInterstitial(BVCore& core, BVNetworkLoader& loader, BVInterstitial& interstitial,
                               AdsOnScreen& onScreen);

    static std::vector<std::string> getAvailableNetworks();

    void setDebugMode(bool enabled);
    /// There is nothing to configure yet.
    void setConfiguration() const;
    void addNetwork(const NetworkEntry& entry) { networks_.add(entry); }
    /// After the networks; starts loading.
    void setup();

    /// Asking starts the loading of a video when none is ready.
    bool hasOfferAvailable() { return ordering_ && readyVideo(); }
    /// `callback` is called at most once, and never without an offer.
    void showIncentivizedInterstitial(AdNetworkAdapter::RewardAnswer callback);
    bool isOnScreen() const;

private:
    Ad readyVideo();
    void fillCache();
    void onChainReport(const Ad& video);
    void play(const Ad& video, AdNetworkAdapter::RewardAnswer callback);

    BVCore& core_;
    BVInterstitial& interstitial_;
    AdsOnScreen& onScreen_;
    AcceptedNetworks networks_;
    std::optional<BVNetworkOrdering> ordering_;
    std::vector<Ad> cache_;
    bool loadingInProgress_ = false;
    TimerControls timers_;
};

}  // namespace bvkit
