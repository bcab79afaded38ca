/// The adapter of every ad network that has a native plug-in, steered by the network's profile. Without the plug-in it
/// has no ads.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bvkit/BVCore/BVTimer.hpp"
#include "bvkit/BVNatives/NetworkProfiles.hpp"

namespace bvkit {

class PluginAdapter : public AdNetworkAdapter {
public:
    PluginAdapter(const AdNetworkContext& context, const NetworkProfile& profile);

    /// Registers the callbacks every time, and starts the plug-in once.
    void init(const NetworkParams& params, const AdCallbacks& callbacks) override;

    void showBanner(Point position, Point anchor, BannerReport report) override;
    void hideBanner() override;

    void prepareInterstitial(const std::string& screen, PrepareAnswer answer) override;
    void displayInterstitial(const Ad& ad, const std::string& screen) override;
    Ad getPreparedInterstitial(const std::string& screen) override;
    bool validateCache(const Ad& ad) override;

    void prepareIncentivizedInterstitial(PrepareAnswer answer) override;
    void showIncentivizedInterstitial(const Ad& ad, RewardAnswer answer) override;
    Ad getPreparedIncentivizedInterstitial() override { return video_; }

    void showMoreGames() override;
    void enableMoreGamesCache() override;

protected:
    /// Uses up `video_`.
    void playVideo(RewardAnswer answer);

    BVCore& core_;
    /// Null when the device lacks it.
    engine::AdPlugin* const plugin_;
    TimerControls timers_;
    Ad video_;

private:
    void registerCallbacks(const AdCallbacks& callbacks);
    void start(const NetworkParams& params);
    void listenToVideos();
    void reportBanner(bool loaded);
    void onInterstitialLoaded(bool loaded, const std::string& location);
    void answerSafely(const PrepareAnswer& answer, const Ad& ad);

    bool loadsPerScreen() const { return profile_.locations != NetworkProfile::Locations::None; }
    /// Where the interstitial for that tag is kept.
    std::string slotOf(const std::string& screen) const { return loadsPerScreen() ? screen : ""; }
    std::string locationOf(const std::string& screen) const;

    void takeBackKey();
    void setVideoPlaying(bool playing);
    /// Whatever the network had on the screen is gone.
    void onClosed();

    const NetworkProfile& profile_;
    BVBackKeyListeners& backKey_;
    std::string publisherId_;
    /// Present once the plug-in has been started.
    std::optional<NetworkSetup> setup_;
    std::map<std::string, Ad> interstitials_;
    std::map<std::string, std::string> screenOfLocation_;
    BannerReport bannerReport_;
    PrepareAnswer interstitialAnswer_;
    PrepareAnswer videoAnswer_;
    RewardAnswer rewardAnswer_;
    bool videoPlaying_ = false;
    Subscription backKeyListener_;
    Lifetime lifetime_;
};

}  // namespace bvkit
