/// The placement of an ad network's own catalogue of games.
#pragma once

#include <string>
#include <vector>

#include "bvkit/BVAds/AcceptedNetworks.hpp"
#include "bvkit/BVCore/BVTimer.hpp"

namespace bvkit {

class BVAdsMoreGames {
public:
    BVAdsMoreGames(BVCore& core, BVNetworkLoader& loader);

    static std::vector<std::string> getAvailableNetworks() { return {"chartboost"}; }

    /// The caching that it asks for comes in a later step, so it reaches the networks that are added right after.
    void setConfiguration(const MoreGamesConfig& config);
    void addNetwork(const NetworkEntry& entry) { networks_.add(entry); }

    bool hasMoreGamesNetwork() const { return !networks_.weightedNames().empty(); }
    void showMoreGames();

private:
    AcceptedNetworks networks_;
    TimerControls timers_;
};

}  // namespace bvkit
