/// The networks that one placement has accepted, by the names of their entries.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "bvkit/BVAds/AdServerConfig.hpp"

namespace bvkit {

class BVNetworkLoader;

class AcceptedNetworks {
public:
    /// `screen` is the name under which the placement reads weights and priorities.
    AcceptedNetworks(BVCore& core, BVNetworkLoader& loader, AdType type, std::string screen, AdCallbacks callbacks);

    /// Passes over an entry that is disabled or cannot serve the type, and warns of one that fails to start.
    void add(const NetworkEntry& entry);
    /// While it is on, `dummy` is accepted and nothing else can be added.
    void setDebugMode(bool enabled, std::string_view dummy);
    bool isDebugMode() const { return debugMode_; }

    /// Null when there is none of that name.
    AdNetworkAdapter* find(const std::string& name) const;
    const std::map<std::string, AdNetworkAdapter*>& byName() const { return adapters_; }

    /// 0 when absent.
    double rank(const AdNetworkAdapter& adapter, RankField field) const;
    /// Those with a weight above 0.
    std::vector<std::string> weightedNames() const;
    /// One of them, by weight; empty when there is none.
    std::string drawName() const;

private:
    BVCore& core_;
    BVNetworkLoader& loader_;
    AdType type_;
    std::string screen_;
    AdCallbacks callbacks_;
    std::map<std::string, AdNetworkAdapter*> adapters_;
    bool debugMode_ = false;
};

}  // namespace bvkit
