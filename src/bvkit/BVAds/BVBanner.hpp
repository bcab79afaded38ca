/// The placement of banners: one at a time, from a network drawn by weight, replaced after a while. When a load
/// fails, the other networks are tried by priority.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bvkit/BVAds/AcceptedNetworks.hpp"
#include "bvkit/BVCore/BVTimer.hpp"

namespace bvkit {

class BVBanner {
public:
    BVBanner(BVCore& core, BVNetworkLoader& loader);

    static std::vector<std::string> getAvailableNetworks();

    void setDebugMode(bool enabled);
    void setConfiguration(const BannerConfig& config) { config_ = config; }
    void addNetwork(const NetworkEntry& entry) { networks_.add(entry); }

    /// While a load is in flight the request waits for its end; only the latest does.
    void showBanner(const std::optional<std::string>& network = std::nullopt);
    void hideBanner();
    // For the next banner.
    void setBannerPosition(Point position) { position_ = position; }
    void setAnchorPoint(Point anchor) { anchor_ = anchor; }

private:
    enum class Lock { None, Waiting, Canceled };

    void load(AdNetworkAdapter& adapter);
    Lock lockOf(const std::string& network) const;
    void onLoaded(const std::string& network, Lock lock);
    void onNotLoaded(const std::string& network, Lock lock);
    /// Unlocks the network, hides, and shows the request that waited. Gives whether there was one.
    bool moveOnFrom(const std::string& network);
    void startCycling();
    void showFallback();

    BVCore& core_;
    AcceptedNetworks networks_;
    BannerConfig config_;
    Point position_;
    Point anchor_;
    std::map<std::string, Lock> networkLocks_;
    std::set<std::string> usedBackfill_;
    std::optional<std::string> nextRequest_;
    std::string currentNetwork_;
    bool hasActiveBanner_ = false;
    TimerControls timers_;
};

}  // namespace bvkit
