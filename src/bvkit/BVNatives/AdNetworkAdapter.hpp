/// The contract between the ad placements and one ad network, with the weights and priorities that they give it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bvkit/BVCore/Vocabulary.hpp"

namespace bvkit {

class AdNetworkAdapter;
class BVBackKeyListeners;
class BVCore;

enum class AdType { Banner, Interstitial, IncentivizedInterstitial, MoreGames };

/// One loaded ad. Only its identity counts: an adapter shows the very object that it handed out.
struct AdObject {
    /// The tag that it was loaded for, with the networks that load per tag.
    std::optional<std::string> screen;
    /// Set by the placement that takes it.
    AdNetworkAdapter* network = nullptr;
};
using Ad = std::shared_ptr<AdObject>;

/// The `networkParams` of an entry in the ad-server configuration.
struct NetworkParams {
    std::map<std::string, std::string, std::less<>> texts;
    bool autorefresh = false;

    std::optional<std::string> text(std::string_view key) const;
};

/// Each placement fills in its own.
struct AdCallbacks {
    /// A banner is about to cover the screen.
    Callback blockUI;
    Callback interstitialClose;
    /// An ad that was handed out can no longer be shown.
    std::function<void(const Ad&)> interstitialInvalidate;
    Callback moreGamesClose;
};

struct NetworkRank {
    /// Its share of the draw for the first place.
    std::optional<double> weight;
    /// The smallest is the first fallback; 0 or less is none.
    std::optional<double> backfillPriority;
};
using RankField = std::optional<double> NetworkRank::*;

/// What every adapter is made with.
struct AdNetworkContext {
    BVCore& core;
    BVBackKeyListeners& backKey;
    /// What a tap on a drawn ad opens.
    std::string website;
    std::string publisherId;
};

/// An adapter overrides the operations of the ad types that its network serves.
class AdNetworkAdapter {
public:
    using BannerReport = std::function<void(bool loaded, const std::string& networkName)>;
    /// Gets null when there is no ad.
    using PrepareAnswer = std::function<void(const Ad&)>;
    using RewardAnswer = std::function<void(bool giveReward)>;

    virtual ~AdNetworkAdapter() = default;

    /// Called by each placement that accepts the network. Throws when the parameters are not enough.
    virtual void init(const NetworkParams&, const AdCallbacks&) {}

    /// `anchor` holds the shares of the banner's size by which it moves left and up.
    virtual void showBanner(Point /*position*/, Point /*anchor*/, BannerReport report) { report(false, name_); }
    virtual void hideBanner() {}

    virtual void prepareInterstitial(const std::string& /*screen*/, PrepareAnswer answer) { answer(nullptr); }
    virtual void displayInterstitial(const Ad&, const std::string& /*screen*/) {}
    virtual Ad getPreparedInterstitial(const std::string& /*screen*/) { return nullptr; }
    /// Gives whether the ad can still be shown, and forgets one that cannot.
    virtual bool validateCache(const Ad&) { return true; }

    virtual void prepareIncentivizedInterstitial(PrepareAnswer answer) { answer(nullptr); }
    virtual void showIncentivizedInterstitial(const Ad&, RewardAnswer) {}
    virtual Ad getPreparedIncentivizedInterstitial() { return nullptr; }

    virtual void showMoreGames() {}
    virtual void enableMoreGamesCache() {}

    /// The latest full name under which it was asked for.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::string describe() const;

    void addConfiguration(AdType type, const NetworkRank& rank) { configuration_[type] = rank; }
    void addExtraConfiguration(AdType type, const std::string& screen, const NetworkRank& rank);
    /// The screen's own value, else that of the type.
    std::optional<double> getConfigurationField(AdType type, const std::string& screen, RankField field) const;

    /// Free-form values per screen, for a game's own use.
    std::map<std::string, std::map<std::string, double>> extraConfig;

private:
    std::string name_;
    std::map<AdType, NetworkRank> configuration_;
    std::map<std::pair<AdType, std::string>, NetworkRank> extraConfiguration_;
};

}  // namespace bvkit
