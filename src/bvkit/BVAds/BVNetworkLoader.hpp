/// Turns the network names of the ad-server configuration into adapters, and keeps them for the whole run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVAds/AdServerConfig.hpp"

namespace bvkit {

/// A name with one suffix of digits, such as "adx-2", is a further entry of the same network.
class BVNetworkLoader {
public:
    explicit BVNetworkLoader(AdNetworkContext context) : context_(std::move(context)) {}

    static bool networkExists(std::string_view name);
    static bool serves(std::string_view name, AdType type);
    static bool isBannerNetwork(std::string_view name) { return serves(name, AdType::Banner); }
    static bool isInterstitialNetwork(std::string_view name) { return serves(name, AdType::Interstitial); }
    static bool isIncentivizedInterstitialNetwork(std::string_view name) {
        return serves(name, AdType::IncentivizedInterstitial);
    }
    static bool isMoreGamesNetwork(std::string_view name) { return serves(name, AdType::MoreGames); }

    /// Null for an unknown name. The entries of a network share one adapter, unless its plug-in is a factory.
    AdNetworkAdapter* getInstance(const std::string& name);
    void addExtraConfigurationToNetwork(const std::string& name, const std::string& screen,
                                        const std::map<std::string, double>& configuration);

private:
    AdNetworkContext context_;
    std::map<std::string, std::unique_ptr<AdNetworkAdapter>> adapters_;
    std::map<std::string, AdNetworkAdapter*> handedOut_;
};

}  // namespace bvkit
