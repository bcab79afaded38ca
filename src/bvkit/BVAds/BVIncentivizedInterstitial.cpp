/*
 * Keeps a cache of loaded rewarded videos and plays the one that the network ordering puts first.
 * setup() creates the ordering from the networks added so far and starts the first load; until
 * then there are no offers. A load runs through a chain of networks and ends in onChainReport().
 * New loads start after a video closes, or when someone asks and none is ready, so a failed load
 * is not repeated by itself.
 */
#include "bvkit/BVAds/BVIncentivizedInterstitial.hpp"

#include "bvkit/BVAds/AdSignals.hpp"
#include "bvkit/BVAds/AdsOnScreen.hpp"
#include "bvkit/BVAds/BVInterstitial.hpp"
#include "bvkit/BVAds/Drawn/BVDummyIncentivizedInterstitial.hpp"
#include "bvkit/BVAds/NetworkChain.hpp"
#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {
namespace {

constexpr std::string_view kDebugNetwork = BVDummyIncentivizedInterstitial::kName;
constexpr const char* kScreenName = "IncentivizedScreen";
constexpr Milliseconds kTimeToTryNext = 120s;
constexpr Milliseconds kPrepareTimeLimit = 240s;

}  // namespace

BVIncentivizedInterstitial::BVIncentivizedInterstitial(BVCore& core, BVNetworkLoader& loader,
                                                       BVInterstitial& interstitial, AdsOnScreen& onScreen)
    : core_(core),
      interstitial_(interstitial),
      onScreen_(onScreen),
      networks_(core, loader, AdType::IncentivizedInterstitial, kScreenName, {}),
      timers_(core.runtime.timers()) {}

std::vector<std::string> BVIncentivizedInterstitial::getAvailableNetworks() {
    return {std::string(kDebugNetwork), "vungle", "applovin", "chartboost"};
}

void BVIncentivizedInterstitial::setDebugMode(bool enabled) {
    networks_.setDebugMode(enabled, kDebugNetwork);
}

void BVIncentivizedInterstitial::setConfiguration() const {
    core_.print("Nothing for now");
}

bool BVIncentivizedInterstitial::isOnScreen() const {
    return onScreen_.video.isSet();
}

void BVIncentivizedInterstitial::setup() {
    NetworkList adapters;
    for (const auto& [name, adapter] : networks_.byName()) {
        adapters.push_back(adapter);
    }
    ordering_.emplace(core_.runtime.random(), AdType::IncentivizedInterstitial, kScreenName, adapters);
    fillCache();
}

// Needs the ordering, so it may run only after setup().
void BVIncentivizedInterstitial::fillCache() {
    if (loadingInProgress_) return;
    const NetworkList& networks = ordering_->generateNewOrderedNetworkList();
    if (networks.empty()) return core_.print("BVAds :: WARNING :: No networks configured for incentivizedInterstitial");
    // Set before the chain starts, and cleared by its report with or without a video, so that one
    // chain runs at a time. Returning earlier for want of networks leaves it unset, and a later
    // request can try again.
    loadingInProgress_ = true;
    runChain(timers_, {.networks = networks,
                       .timeToTryNext = kTimeToTryNext,
                       .prepareTimeLimit = kPrepareTimeLimit,
                       .report = [this](const Ad& video) { onChainReport(video); }});
}

void BVIncentivizedInterstitial::onChainReport(const Ad& video) {
    loadingInProgress_ = false;
    if (!video) return;
    // A network holds one video, so an earlier one of the same network can no longer be played.
    std::erase_if(cache_, [&](const Ad& cached) { return cached->network == video->network; });
    cache_.push_back(video);
    // Sent after the video is in the cache, so a listener that asks for an offer at once finds it.
    core_.notification.notify(kBVAdsIncentivizedInterstitialLoaded);
}

Ad BVIncentivizedInterstitial::readyVideo() {
    Ad video = ordering_->firstOf(cache_);
    if (!video) fillCache();
    return video;
}

void BVIncentivizedInterstitial::showIncentivizedInterstitial(AdNetworkAdapter::RewardAnswer callback) {
    if (const auto obstacle = onScreen_.obstacle()) {
        core_.print(*obstacle);
        // The refusal is answered from a timer, so the caller never gets it inside its own call.
        timers_.startTimer(10ms, [callback = std::move(callback)] { callback(false); });
    } else if (!ordering_) {
        core_.print("BVAds :: WARNING :: Incentivzed interstitial not configured, ignoring call");
    } else if (const Ad video = readyVideo()) {
        play(video, std::move(callback));
    }
}

// `video` must not refer to an element of `cache_`, because it is erased there and used
// afterwards; the caller passes its own copy.
void BVIncentivizedInterstitial::play(const Ad& video, AdNetworkAdapter::RewardAnswer callback) {
    // An interstitial that is still loading must not come up over the video.
    interstitial_.ignorePendingInterstitial();
    // Set before the network is called, so that a closing reported inside the call clears it
    // afterwards and not before.
    onScreen_.video.set();
    std::erase(cache_, video);
    // A plug-in may report one closing twice; the reward is paid once.
    const auto answered = std::make_shared<bool>(false);
    video->network->showIncentivizedInterstitial(video, [this, answered, callback](bool giveReward) {
        if (std::exchange(*answered, true)) return;
        // Cleared before the callback, which may then ask for another ad. The refill waits for a
        // timer and so starts after the callback has returned.
        onScreen_.video.clear();
        timers_.startTimer(0ms, [this] { fillCache(); });
        callback(giveReward);
    });
}

}  // namespace bvkit
