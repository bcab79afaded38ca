/// The native plug-ins of ad networks. A device offers each under its own name: `find<AdPlugin>("BVNInMobi")`.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.hpp"
#include "engine/core/Listeners.hpp"

namespace engine {

/// In the order that the network expects; it may do without some.
using AdIdentifiers = std::vector<std::optional<std::string>>;

/// Which banner is wanted. Each network takes the members that it needs.
struct BannerFormat {
    std::optional<std::string> identifier;
    std::optional<bool> phone;
    std::optional<std::string> sizeName;
};

/// A plug-in overrides what its network offers. Reports come in later steps, and a registered function replaces the
/// one before it. `location` is empty for the networks that do not tell screens apart.
class AdPlugin {
public:
    using Report = std::function<void(bool)>;
    using LocatedReport = std::function<void(bool loaded, const std::string& location)>;

    virtual ~AdPlugin() = default;

    virtual void init(const AdIdentifiers& identifiers) = 0;
    /// Called when an ad is about to cover the screen.
    virtual void registerBlockInterface(Callback) {}
    virtual void registerVideoCallbacks(Callback /*start*/, Callback /*stop*/) {}
    /// A press of the back key while the network's screen is up.
    virtual void backKeyPressed() {}

    virtual void setAutorefresh(bool) {}
    virtual void registerBannerLoadedCallback(Report) {}
    virtual void showBanner(Point /*topLeft*/, const BannerFormat&) {}
    virtual void hideBanner() {}

    virtual void registerInterstitialLoadedCallback(LocatedReport) {}
    virtual void registerInterstitialClosedCallback(Callback) {}
    virtual void cacheInterstitial(const std::string& /*location*/) {}
    virtual bool hasInterstitialReady(const std::string& /*location*/) { return false; }
    virtual void showInterstitial(const std::string& /*location*/) {}

    virtual void registerIncentivizedInterstitialLoadedCallback(Report) {}
    /// Reports whether the reward is earned.
    virtual void registerIncentivizedInterstitialClosedCallback(Report) {}
    virtual void cacheIncentivizedInterstitial() {}
    virtual void showIncentivizedInterstitial() {}

    virtual void registerMoreGamesClosedCallback(Callback) {}
    virtual void enableMoreGamesCache() {}
    virtual void showMoreGames() {}
};

/// For a network that runs several times side by side.
class AdPluginFactory {
public:
    virtual ~AdPluginFactory() = default;

    /// Offers a fresh `AdPlugin` on the device and gives its name.
    virtual std::string create() = 0;
};

/// A plug-in from before the mediation: it loads and shows in one go.
class LegacyAdPlugin {
public:
    virtual ~LegacyAdPlugin() = default;

    virtual void init(const std::string& appId) = 0;
    virtual void registerAdsLoadedCallback(std::function<void(bool loaded, const std::string& type)> report) = 0;
    /// Called when an ad is about to cover the screen.
    virtual void registerFakeSuspend(Callback callback) = 0;
    virtual void interstitialEnabled(bool enabled) = 0;
    virtual void cacheInterstitial() = 0;
    virtual void showInterstitial() = 0;
};

}  // namespace engine
