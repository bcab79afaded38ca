/*
 * Carries requests for banners, interstitials, rewarded videos and the more-games page to a native
 * plug-in, and its callbacks back to whoever asked. `init` has to come first: it registers the
 * callbacks and fills `setup_`, without which banners and interstitials are refused. A loaded ad
 * is kept in `interstitials_` or `video_` and passed to the stored answer; showing it takes it out
 * again, so it serves once. Ads that cover the game claim the back key as the profile says, and
 * `onClosed` releases it.
 */
#include "bvkit/BVNatives/PluginAdapter.hpp"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "bvkit/BVAudio/VideoSignals.hpp"
#include "bvkit/BVContents/BVBackKeyListeners.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVCore/BVNativeInfo.hpp"
#include "engine/device/Device.hpp"

namespace bvkit {
namespace {

using BackKey = NetworkProfile::BackKey;

/// The press that closed the ad must not reach the game.
constexpr Milliseconds kSwallowAfterClose = 10ms;

engine::AdPlugin* findPlugin(BVCore& core, const NetworkProfile& profile) {
    const engine::Device& device = core.runtime.device();
    std::string name(profile.plugin);
    // A factory makes a new plug-in and returns its name, which is then looked up like any other.
    // This gives each adapter of such a network a plug-in of its own.
    if (auto* factory = profile.isFactory ? device.find<engine::AdPluginFactory>(name) : nullptr) {
        name = factory->create();
    }
    auto* plugin = device.find<engine::AdPlugin>(name);
    if (!plugin) core.print(fmt::format("{} :: Warning :: the plug-in {} is missing", profile.adapter, name));
    return plugin;
}

}  // namespace

// Members are initialized in the order of their declaration, so `core_` is ready for `findPlugin`.
// `profile_` is declared later and not yet bound at that point, which is why the parameter is
// passed.
PluginAdapter::PluginAdapter(const AdNetworkContext& context, const NetworkProfile& profile)
    : core_(context.core),
      plugin_(findPlugin(core_, profile)),
      timers_(core_.runtime.timers()),
      profile_(profile),
      backKey_(context.backKey),
      publisherId_(context.publisherId) {}

void PluginAdapter::init(const NetworkParams& params, const AdCallbacks& callbacks) {
    if (plugin_) registerCallbacks(callbacks);
    // A filled `setup_` means the plug-in is already running, so a repeated `init` ends after
    // renewing the callbacks.
    if (setup_) return;
    if (plugin_ || profile_.keys.testedWithoutPlugin) {
        // If the keys are missing, this stops before `setup_` is filled, so a later `init` with
        // complete parameters can still start the plug-in.
        engine::require(profile_.keys.areIn(params), profile_.keys.message);
    }
    if (plugin_) start(params);
}

void PluginAdapter::registerCallbacks(const AdCallbacks& callbacks) {
    const auto afterClosing = [this](const Callback& close) {
        return lifetime_.guard([this, close] {
            // Runs before the caller's own callback, so a video still marked as playing is
            // reported as stopped before the game goes on.
            onClosed();
            close();
        });
    };
    if (callbacks.blockUI) plugin_->registerBlockInterface(lifetime_.guard(callbacks.blockUI));
    if (callbacks.interstitialClose) {
        plugin_->registerInterstitialClosedCallback(afterClosing(callbacks.interstitialClose));
    }
    if (callbacks.moreGamesClose) plugin_->registerMoreGamesClosedCallback(afterClosing(callbacks.moreGamesClose));
}

void PluginAdapter::start(const NetworkParams& params) {
    setup_ = profile_.setUp({params, core_.platform.tablet, core_.config.appstoreID, publisherId_});
    if (setup_->identifiers) plugin_->init(*setup_->identifiers);
    if (profile_.types.video) listenToVideos();
    if (profile_.types.banner) {
        plugin_->setAutorefresh(params.autorefresh);
        plugin_->registerBannerLoadedCallback(lifetime_.guard([this](bool loaded) { reportBanner(loaded); }));
    }
    // A plug-in that loads by itself is asked for readiness instead, so it needs no loaded
    // callback.
    if (profile_.types.interstitial && !profile_.loadsByItself) {
        plugin_->registerInterstitialLoadedCallback(lifetime_.guard(
            [this](bool loaded, const std::string& location) { onInterstitialLoaded(loaded, location); }));
    }
}

void PluginAdapter::listenToVideos() {
    plugin_->registerVideoCallbacks(lifetime_.guard([this] { setVideoPlaying(true); }),
                                    lifetime_.guard([this] { setVideoPlaying(false); }));
    if (!profile_.loadsByItself) {
        plugin_->registerIncentivizedInterstitialLoadedCallback(lifetime_.guard([this](bool loaded) {
            // Stored before the answer is called, so the ad that the caller receives is the very
            // one that showing it compares against.
            if (loaded) video_ = std::make_shared<AdObject>();
            answerSafely(videoAnswer_, loaded ? Ad(video_) : nullptr);
        }));
    }
    plugin_->registerIncentivizedInterstitialClosedCallback(lifetime_.guard([this](bool giveReward) {
        onClosed();
        engine::call(rewardAnswer_, giveReward);
    }));
}

void PluginAdapter::showBanner(Point position, Point anchor, BannerReport report) {
    // For these networks a missing plug-in means silence; for the others the report below is
    // false, since `setup_` is never filled without a plug-in.
    if (!plugin_ && profile_.silentWithoutPlugin) return;
    bannerReport_ = std::move(report);
    if (!setup_ || !setup_->canShowBanner) return reportBanner(false);

    const BVNativeInfo measures(core_);
    const Size size = measures.convertLumoraSizeToNative(setup_->bannerSize);
    // The anchor is the share of the banner that lies left of and above the position. For a
    // converted size of 320x50, position (400, 300) and anchor (0.5, 1) give the corner (240,
    // 250).
    const Point corner = position - Point{anchor.x * size.width, anchor.y * size.height};
    plugin_->showBanner(profile_.takesContentPoints ? corner : measures.convertLumoraPointToNative(corner),
                        setup_->bannerFormat);
}

void PluginAdapter::reportBanner(bool loaded) {
    // Entries of a factory network share one profile name, so the adapter's own name tells them
    // apart.
    engine::call(bannerReport_, loaded, profile_.isFactory ? name() : std::string(profile_.name));
}

void PluginAdapter::hideBanner() {
    if (plugin_) plugin_->hideBanner();
}

// Networks without screen tags get an empty location. With `LowerCase`, "MainMenu" becomes
// "mainmenu"; the cast to `unsigned char` is needed because `tolower` is undefined for negative
// values.
std::string PluginAdapter::locationOf(const std::string& screen) const {
    std::string location = slotOf(screen);
    if (profile_.locations == NetworkProfile::Locations::LowerCase) {
        std::ranges::transform(location, location.begin(), [](unsigned char c) { return std::tolower(c); });
    }
    return location;
}

void PluginAdapter::prepareInterstitial(const std::string& screen, PrepareAnswer answer) {
    const Ad ready = getPreparedInterstitial(screen);
    // A present `setup_` also proves that `plugin_` is not null, which the call below relies on.
    if (ready || !setup_ || !setup_->canCacheInterstitial) return answer(ready);
    interstitialAnswer_ = std::move(answer);
    // Lower case cannot be undone, so the original tag is remembered for when the plug-in reports
    // the location.
    screenOfLocation_[locationOf(screen)] = screen;
    plugin_->cacheInterstitial(locationOf(screen));
}

void PluginAdapter::onInterstitialLoaded(bool loaded, const std::string& location) {
    std::string screen = location;
    if (profile_.locations == NetworkProfile::Locations::LowerCase) {
        const auto asked = screenOfLocation_.find(location);
        // A location that was never asked for has no tag to file the ad under, so it is dropped
        // without an answer.
        if (asked == screenOfLocation_.end()) return;
        screen = asked->second;
    }
    Ad ad;
    if (loaded) {
        ad = interstitials_[slotOf(screen)] = std::make_shared<AdObject>();
        // The tag travels with the ad, because `displayInterstitial` and `validateCache` find the
        // slot through it.
        if (loadsPerScreen()) ad->screen = screen;
    }
    answerSafely(interstitialAnswer_, ad);
}

void PluginAdapter::answerSafely(const PrepareAnswer& answer, const Ad& ad) {
    core_.safeCall([&] { engine::call(answer, ad); });
}

void PluginAdapter::displayInterstitial(const Ad& ad, const std::string&) {
    if (!ad) return;
    const std::string screen = ad->screen.value_or("");
    const Ad ready = getPreparedInterstitial(screen);
    // With screen tags, whichever ad is now ready for that screen will do; without them it must be
    // the very ad that was passed in.
    if (!ready || (!loadsPerScreen() && ready != ad)) return;
    interstitials_.erase(slotOf(screen));
    takeBackKey();
    plugin_->showInterstitial(locationOf(screen));
}

Ad PluginAdapter::getPreparedInterstitial(const std::string& screen) {
    const auto found = interstitials_.find(slotOf(screen));
    return found == interstitials_.end() ? nullptr : found->second;
}

bool PluginAdapter::validateCache(const Ad& ad) {
    // True means that there was nothing to throw away, so it is also the answer without an ad or a
    // plug-in. False means that the stale ad was removed and the next request loads afresh.
    if (!plugin_ || !ad) return true;
    const std::string screen = ad->screen.value_or("");
    if (plugin_->hasInterstitialReady(locationOf(screen))) return true;
    interstitials_.erase(slotOf(screen));
    return false;
}

void PluginAdapter::prepareIncentivizedInterstitial(PrepareAnswer answer) {
    // Passes a copy, which keeps the ad alive even if the answer goes on to use up `video_`.
    // Without a plug-in the ad is null.
    if (video_ || !plugin_) return answer(Ad(video_));
    videoAnswer_ = std::move(answer);
    plugin_->cacheIncentivizedInterstitial();
}

void PluginAdapter::showIncentivizedInterstitial(const Ad& ad, RewardAnswer answer) {
    if (ad && ad == video_) playVideo(std::move(answer));
}

void PluginAdapter::playVideo(RewardAnswer answer) {
    video_.reset();
    // Stored before the plug-in shows the video, as its closed callback hands the reward to this
    // answer.
    rewardAnswer_ = std::move(answer);
    takeBackKey();
    plugin_->showIncentivizedInterstitial();
}

void PluginAdapter::showMoreGames() {
    if (!plugin_) return;
    takeBackKey();
    plugin_->showMoreGames();
}

void PluginAdapter::enableMoreGamesCache() {
    if (plugin_) plugin_->enableMoreGamesCache();
}

void PluginAdapter::takeBackKey() {
    // A release still pending from the previous ad would otherwise drop the new listener up to 10
    // ms after it was inserted.
    timers_.stopTimer("backKey");
    if (profile_.backKey == BackKey::Forwarded) {
        backKeyListener_ = backKey_.insertBackKeyListener([this] { plugin_->backKeyPressed(); });
    } else if (profile_.backKey == BackKey::SwallowedOnAndroid && core_.platform.android) {
        backKeyListener_ = backKey_.insertBackKeyListener([] {});
    }
}

void PluginAdapter::setVideoPlaying(bool playing) {
    videoPlaying_ = playing;
    core_.notification.notify(playing ? kBVAdsWillStartVideo : kBVAdsDidStopVideo);
}

void PluginAdapter::onClosed() {
    // A plug-in that never reports the end of its video would leave the game silent.
    if (videoPlaying_) setVideoPlaying(false);
    if (profile_.backKey == BackKey::SwallowedOnAndroid) {
        // The empty listener stays for another 10 ms to catch the closing press; `takeBackKey`
        // cancels this timer by its name.
        timers_.startTimer("backKey", kSwallowAfterClose, [this] { backKeyListener_.reset(); });
    } else {
        backKeyListener_.reset();
    }
}

}  // namespace bvkit
