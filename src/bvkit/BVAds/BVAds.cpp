/*
 * Fetches the ad configuration once, when `BVAds` is built, and then passes each call of the game
 * on to the placement it concerns. `init` asks for the reply, and `handleAnswer` sets up the
 * placements from it in a fixed order: settings, networks, screens, and the rewarded placement
 * last. Until then, or for good when the download fails, the placements have had no network from
 * the server. `showingBanner_` records whether the game wants a banner, and `showBanner` and
 * `hideBanner` act only when it changes.
 */
#include "bvkit/BVAds/BVAds.hpp"

#include <fmt/format.h>

#include "bvkit/BVAds/AdsOnScreen.hpp"
#include "bvkit/BVAds/BVAdsMoreGames.hpp"
#include "bvkit/BVAds/BVBanner.hpp"
#include "bvkit/BVAds/BVIncentivizedInterstitial.hpp"
#include "bvkit/BVAds/BVInterstitial.hpp"
#include "bvkit/BVAds/BVNetworkLoader.hpp"
#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVEconomy/BVCredits.hpp"
#include "engine/net/Configured.hpp"

namespace bvkit {

// The order of the members matters. The loader and `onScreen` come first, as the placements are
// built with them, and `interstitial` comes before `rewarded`, which is built with it. Destruction
// runs the other way, so what a placement was given outlives it.
struct BVAds::Placements {
    Placements(const AdsServices& services, const BVAdsConfig& config)
        : loader({services.core, services.backKey, config.website, config.publisherId}),
          onScreen(services.core.runtime.timers()),
          banner(services.core, loader),
          interstitial(services.core, loader, services.store, onScreen),
          rewarded(services.core, loader, interstitial, onScreen),
          moreGames(services.core, loader) {}

    BVNetworkLoader loader;
    AdsOnScreen onScreen;
    BVBanner banner;
    BVInterstitial interstitial;
    BVIncentivizedInterstitial rewarded;
    BVAdsMoreGames moreGames;
};

BVAds::BVAds(const AdsServices& services, std::optional<BVAdsConfig> config)
    : core_(services.core),
      credits_(services.credits),
      analytics_(services.analytics),
      config_(std::move(config)),
      placements_(std::make_unique<Placements>(services, config_.value_or(BVAdsConfig{}))),
      system_(core_.runtime.loop().subscribe<engine::SystemEvent>([this](const engine::SystemEvent& event) {
          // This clears `showingBanner_` too, so the banner stays away after the game resumes
          // until it is asked for again.
          if (event.type == engine::SystemEvent::Type::Suspend) hideBanner();
      })) {
    init();
}

// Defined here because `Placements` is complete only in this file, and the `unique_ptr` needs the
// complete type to delete it.
BVAds::~BVAds() = default;

void BVAds::init() {
    const std::string address = config_ ? core_.storeSelector.indexTable(config_->url).value_or("") : "";
    // A missing configuration, a store without an address and an empty address all end here, with
    // no request made.
    if (address.empty()) {
        analytics_.sendErrorHit(fmt::format("Missing ads url for store '{}'.", core_.storeSelector.currentStoreName()));
        return;
    }
    // A long reply is read off the frame's thread.
    engine::getConfigured<std::optional<AdServerConfig>>(
        core_.runtime.http(), core_.runtime.files(), address,
        [](const engine::HttpResponse& response) {
            // Captures nothing and touches no member, as it may run away from the frame's thread.
            return response.ok() ? AdServerConfig::parse(response.body) : std::nullopt;
        },
        lifetime_.guard([this](const engine::HttpResponse& response, std::optional<AdServerConfig>& server) {
            handleAnswer(response, server);
        }));
}

// `server` is not const because its screens are moved out below.
void BVAds::handleAnswer(const engine::HttpResponse& response, std::optional<AdServerConfig>& server) {
    if (!response.ok() || response.body.empty()) {
        return core_.print("BVAds :: Error ::  Download of ads information failed");
    }
    if (!server) return core_.print("BVAds :: Error :: Ad info response contained invalid json");

    // Comes before the networks are added, as an `AcceptedNetworks` in debug mode turns down
    // further entries. The other way round, real networks would be accepted next to the dummy.
    configure(*server);
    addNetworks(*server);
    if (server->interstitialScreens) {
        // Handed over whole: the screens are set up as they are used.
        placements_->interstitial.addScreensInfo(std::move(*server->interstitialScreens));
    }
    placements_->rewarded.setup();
}

bool BVAds::allowsDummies() const {
    // `config_` can be read unchecked, as `init` makes no request without one and this runs only
    // on an answer.
    return core_.config.debug && !(core_.platform.simulator && config_->disableDummyOnSimulator);
}

void BVAds::configure(const AdServerConfig& server) {
    Placements& placements = *placements_;
    // Dummies need both the server's debug flag and a debug build configuration of the game's own,
    // so the server alone cannot switch them on.
    if (server.debug && allowsDummies()) {
        core_.print("BVAds :: Warning ::  Using Dummy Ads !!!");
        placements.banner.setDebugMode(true);
        placements.interstitial.setDebugMode(true);
        placements.rewarded.setDebugMode(true);
    }
    if (server.banner) placements.banner.setConfiguration(*server.banner);
    if (server.interstitial) placements.interstitial.setConfiguration(*server.interstitial);
    if (server.hasIncentivizedInterstitial) placements.rewarded.setConfiguration();
    if (server.moreGames) placements.moreGames.setConfiguration(*server.moreGames);
}

void BVAds::addNetworks(const AdServerConfig& server) {
    for (const NetworkEntry& entry : server.networks) {
        // The credit is looked up when the answer arrives, so spending or earning it later does
        // not change which networks were added. It keeps out banners and interstitials only;
        // rewarded videos and more games are still offered. One entry may go to several
        // placements.
        if (entry.hasType("banner") && !hasNoAdsCredits()) placements_->banner.addNetwork(entry);
        if (entry.hasType("interstitial") && !hasNoAdsCredits()) placements_->interstitial.addNetwork(entry);
        if (entry.hasType("moreGames")) placements_->moreGames.addNetwork(entry);
        if (entry.hasType("incentivizedInterstitial")) placements_->rewarded.addNetwork(entry);
        if (entry.hasType("alert")) core_.print("alert network");
        if (entry.hasType("sound")) core_.print("sound network");
    }
}

bool BVAds::hasNoAdsCredits() const {
    // An empty credit name means that no credit turns the ads off, so it is never looked up.
    return config_ && !config_->noAdsCredit.empty() && credits_.getCredits(config_->noAdsCredit) > 0;
}

void BVAds::showBanner() {
    if (!std::exchange(showingBanner_, true)) placements_->banner.showBanner();
}

void BVAds::showBannerIfNoCredits() {
    if (areAdsOn()) showBanner();
}

void BVAds::hideBanner() {
    if (std::exchange(showingBanner_, false)) placements_->banner.hideBanner();
}

void BVAds::setBannerPosition(Point position) {
    // Has to be read before `hideBanner`, which clears the flag. A banner that was showing comes
    // back at the new position, and one that was hidden stays hidden.
    const bool wasShowing = showingBanner_;
    hideBanner();
    placements_->banner.setBannerPosition(position);
    if (wasShowing) showBanner();
}

void BVAds::setBannerAnchorPoint(Point anchorPoint) {
    placements_->banner.setAnchorPoint(anchorPoint);
}

bool BVAds::showInterstitial(std::string_view screenTag) {
    // The banner goes even when the placement then shows nothing, and it does not come back by
    // itself.
    hideBanner();
    return placements_->interstitial.showInterstitial(std::string(screenTag));
}

bool BVAds::showInterstitialIfNoCredits(std::string_view screenTag) {
    // With the ads off, `showInterstitial` is not reached, so a banner that is showing stays.
    return areAdsOn() && showInterstitial(screenTag);
}

void BVAds::ignorePendingInterstitial() {
    placements_->interstitial.ignorePendingInterstitial();
}

std::shared_ptr<const AdObject> BVAds::hasInterstitialReadyForScreen(std::string_view screenName) const {
    return placements_->interstitial.hasInterstitialReady(std::string(screenName));
}

std::vector<std::string_view> BVAds::getIncentivizedOfferTypesAvaible() {
    if (!placements_->rewarded.hasOfferAvailable()) return {};
    return {kBVAdsIncentivizedInterstitialType};
}

void BVAds::showIncentivizedOffer(std::function<void(bool completed)> callback, std::string_view offerType,
                                  const IncentivizedOfferParams& params) {
    engine::require(callback != nullptr, "BVAds :: Error :: showIncentivizedInterstitial requires a callback function");
    engine::require(!offerType.empty(), "BVAds :: Error must specify and incentivedOffer type");
    // A request for any other type ends without a word, and its callback is never called.
    if (offerType != kBVAdsIncentivizedInterstitialType) return;

    // Built now and captured by value, as `params` is only a reference and the video ends later.
    // Without a reward it reads "Reward : Unknown".
    const std::string label = "Reward : " + params.reward.value_or("Unknown");
    placements_->rewarded.showIncentivizedInterstitial([this, label, callback = std::move(callback)](bool completed) {
        core_.safeCall([&] {
            // Only a completed video is counted, and before the callback, so a callback that
            // throws does not lose the hit.
            if (completed) analytics_.sendEventHit("BV-Ads", "Watched video ad", label);
            callback(completed);
        });
    });
}

bool BVAds::hasMoreGamesNetwork() const {
    return placements_->moreGames.hasMoreGamesNetwork();
}

void BVAds::showMoreGames() {
    placements_->moreGames.showMoreGames();
}

}  // namespace bvkit
