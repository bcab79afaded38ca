/// The one entry point to advertising. It fetches the ad-server configuration and hands it to the four placements;
/// until that has arrived, or when it never does, there are no ads.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVAds/BVAdsConfig.hpp"
#include "bvkit/BVCore/Vocabulary.hpp"

namespace engine {
struct HttpResponse;
}

namespace bvkit {

class BVAnalytics;
class BVBackKeyListeners;
class BVCore;
class BVCredits;
class BVTableToDisk;
struct AdObject;
struct AdServerConfig;

/// The only kind of rewarded offer.
inline constexpr std::string_view kBVAdsIncentivizedInterstitialType = "kBVAdsIncentivizedInterstitialType";

struct IncentivizedOfferParams {
    /// No network heeds it.
    bool showCloseButton = true;
    /// Names the reward for analytics.
    std::optional<std::string> reward;
};

struct AdsServices {
    BVCore& core;
    BVTableToDisk& store;
    BVCredits& credits;
    BVAnalytics& analytics;
    BVBackKeyListeners& backKey;
};

class BVAds {
public:
    // The shares of a banner's size by which it moves left and up from its position.
    static constexpr Point topLeft{0, 0}, topCenter{0.5, 0}, topRight{1, 0};
    static constexpr Point centerLeft{0, 0.5}, center{0.5, 0.5}, centerRight{1, 0.5};
    static constexpr Point bottomLeft{0, 1}, bottomCenter{0.5, 1}, bottomRight{1, 1};

    BVAds(const AdsServices& services, std::optional<BVAdsConfig> config);
    ~BVAds();

    const std::optional<BVAdsConfig>& config() const { return config_; }
    bool hasNoAdsCredits() const;

    void showBanner();
    void showBannerIfNoCredits();
    /// A suspension does this too, and nothing brings the banner back by itself.
    void hideBanner();
    bool showingBanner() const { return showingBanner_; }
    void setBannerPosition(Point position);
    /// For the next banner.
    void setBannerAnchorPoint(Point anchorPoint);

    /// Gives whether an ad was shown, or may be as soon as it has loaded.
    bool showInterstitial(std::string_view screenTag);
    bool showInterstitialIfNoCredits(std::string_view screenTag);
    /// For a screen that closes: an ad that it asked for and that is still loading will not be shown.
    void ignorePendingInterstitial();
    /// Null without one.
    std::shared_ptr<const AdObject> hasInterstitialReadyForScreen(std::string_view screenName) const;

    /// Asking starts the loading of a video when none is ready.
    std::vector<std::string_view> getIncentivizedOfferTypesAvaible();
    bool hasIncentivizedOfferAvailable() { return !getIncentivizedOfferTypesAvaible().empty(); }
    /// `callback` learns once, in a later step, whether the reward is earned. Without an offer it is never called.
    void showIncentivizedOffer(std::function<void(bool completed)> callback, std::string_view offerType,
                               const IncentivizedOfferParams& params = {});

    bool hasMoreGamesNetwork() const;
    void showMoreGames();

    /// For the legacy overlay; no network serves such ads, so both do nothing.
    void showFullWebView(const Bounds& /*frame*/) const {}
    void hideFull() const {}

private:
    struct Placements;

    void init();
    void handleAnswer(const engine::HttpResponse& response, std::optional<AdServerConfig>& server);
    void configure(const AdServerConfig& server);
    void addNetworks(const AdServerConfig& server);
    bool allowsDummies() const;
    bool areAdsOn() const { return config_ && !hasNoAdsCredits(); }

    BVCore& core_;
    BVCredits& credits_;
    BVAnalytics& analytics_;
    std::optional<BVAdsConfig> config_;
    std::unique_ptr<Placements> placements_;
    bool showingBanner_ = false;
    Subscription system_;
    Lifetime lifetime_;
};

}  // namespace bvkit
