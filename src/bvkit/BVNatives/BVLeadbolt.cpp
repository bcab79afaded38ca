/*
 * Forwards the older interstitial calls to a native plug-in, and brings its load reports back to
 * the latest caller of `showInterstitial`. Those reports are hooked up in `init`, so that call has
 * to come first.
 */
#include "bvkit/BVNatives/BVLeadbolt.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/device/AdPlugin.hpp"
#include "engine/device/Device.hpp"

namespace bvkit {

BVLeadbolt::BVLeadbolt(BVCore& core)
    : core_(core), plugin_(core.runtime.device().find<engine::LegacyAdPlugin>("BVNLeadbolt")) {
    if (!plugin_) core.print("BVLeadbolt :: Warning :: the plug-in BVNLeadbolt is missing");
}

void BVLeadbolt::init(const Json& networkParams, Callback, Callback) {
    // The flag is exchanged before the plug-in is tested, so it is set even when there is none.
    if (std::exchange(started_, true) || !plugin_) return;
    const auto appId = engine::textAt(networkParams, "appId");
    engine::require(appId.has_value(), "BVAds :: Error :: BVLeadbolt requires appId");
    plugin_->init(*appId);
    plugin_->registerAdsLoadedCallback(lifetime_.guard([this](bool loaded, const std::string& type) {
        if (type == "interstitial") engine::call(loaded_, loaded);
    }));
    plugin_->registerFakeSuspend(lifetime_.guard([this] { core_.notification.notify(kBVWillBlockUI); }));
}

void BVLeadbolt::showInterstitial(const std::string&, LoadedCallback callback) {
    // There is one slot, so a new request replaces the earlier callback. It is filled first, in
    // case the plug-in answers during the call.
    loaded_ = std::move(callback);
    if (plugin_) plugin_->showInterstitial();
}

void BVLeadbolt::cacheScreen(const std::string&) {
    if (plugin_) plugin_->cacheInterstitial();
}

void BVLeadbolt::interstitialEnabled(bool enabled) {
    if (plugin_) plugin_->interstitialEnabled(enabled);
}

}  // namespace bvkit
