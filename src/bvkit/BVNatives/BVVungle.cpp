/*
 * Serves one video, `video_`, both as an interstitial and as a rewarded video. Preparing either
 * kind asks the plug-in whether it has something ready and makes the ad on demand; showing either
 * kind resets it, so the other one can no longer use it.
 */
#include "bvkit/BVNatives/BVVungle.hpp"

#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {

// Kept for later use only when a close callback is given, so an `init` without one leaves the
// earlier set in place.
void BVVungle::init(const NetworkParams& params, const AdCallbacks& callbacks) {
    if (callbacks.interstitialClose) interstitialCallbacks_ = callbacks;
    PluginAdapter::init(params, callbacks);
}

void BVVungle::prepareInterstitial(const std::string&, PrepareAnswer answer) {
    prepareIncentivizedInterstitial(std::move(answer));
}

void BVVungle::displayInterstitial(const Ad& ad, const std::string& screen) {
    if (ad && ad == video_) {
        video_.reset();
        plugin_->showInterstitial(screen);
    } else {
        // With nothing to show, the close is reported at once, so a caller waiting for it can go
        // on.
        core_.safeCall([this] { engine::call(interstitialCallbacks_.interstitialClose); });
    }
}

bool BVVungle::validateCache(const Ad&) {
    // `plugin_` needs no test here, since `video_` is only made when the plug-in exists.
    if (!video_ || plugin_->hasInterstitialReady("")) return true;
    video_.reset();
    return false;
}

void BVVungle::prepareIncentivizedInterstitial(PrepareAnswer answer) {
    timers_.startTimer(0ms, [answer = std::move(answer), ad = getPreparedIncentivizedInterstitial()] { answer(ad); });
}

void BVVungle::showIncentivizedInterstitial(const Ad& ad, RewardAnswer answer) {
    if (!ad || ad != video_) return timers_.startTimer(10ms, [answer = std::move(answer)] { answer(false); });
    // Copied first because `playVideo` resets `video_`, and the invalidate callback must name the
    // ad that was used up.
    const Ad shown = video_;
    core_.notification.notify(kBVWillBlockUI);
    playVideo(std::move(answer));
    engine::call(interstitialCallbacks_.interstitialInvalidate, shown);
}

Ad BVVungle::getPreparedIncentivizedInterstitial() {
    if (!video_ && plugin_ && plugin_->hasInterstitialReady("")) video_ = std::make_shared<AdObject>();
    return video_;
}

}  // namespace bvkit
