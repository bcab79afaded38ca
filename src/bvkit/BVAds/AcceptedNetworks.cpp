/*
 * Starts the ad networks offered to one placement and picks among them by weight. `add` gets an
 * adapter from the loader, sets it up and files it under the entry's name; the class keeps plain
 * pointers and deletes none of them. Weights are read from the adapters on each call, so
 * `weightedNames` and `drawName` keep no copy.
 */
#include "bvkit/BVAds/AcceptedNetworks.hpp"

#include "bvkit/BVAds/BVNetworkLoader.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVCore/BVMath.hpp"

namespace bvkit {

AcceptedNetworks::AcceptedNetworks(BVCore& core, BVNetworkLoader& loader, AdType type, std::string screen,
                                   AdCallbacks callbacks)
    : core_(core), loader_(loader), type_(type), screen_(std::move(screen)), callbacks_(std::move(callbacks)) {}

void AcceptedNetworks::add(const NetworkEntry& entry) {
    if (debugMode_ || !entry.enabled || !BVNetworkLoader::serves(entry.name, type_)) return;
    const bool started = core_.safeCall([&] {
        AdNetworkAdapter* adapter = loader_.getInstance(entry.name);
        adapter->init(entry.networkParams, callbacks_);
        adapter->addConfiguration(type_, entry.ranks.at(type_));
        // Comes last, so an adapter that fails to start is not filed. A later entry of the same
        // name takes the place of the earlier one.
        adapters_[entry.name] = adapter;
    });
    if (!started) {
        core_.print("BVAds :: Warning :: Network '" + entry.name + "': Couldn't load module or failed to initialize.");
    }
}

void AcceptedNetworks::setDebugMode(bool enabled, std::string_view dummy) {
    // Must run before the flag is set, as `add` refuses everything while it is on. Switching the
    // mode off leaves the dummy filed.
    if (enabled && !find(std::string(dummy))) add(NetworkEntry::forDebug(dummy, type_));
    debugMode_ = enabled;
}

AdNetworkAdapter* AcceptedNetworks::find(const std::string& name) const {
    const auto found = adapters_.find(name);
    return found == adapters_.end() ? nullptr : found->second;
}

double AcceptedNetworks::rank(const AdNetworkAdapter& adapter, RankField field) const {
    return adapter.getConfigurationField(type_, screen_, field).value_or(0);
}

std::vector<std::string> AcceptedNetworks::weightedNames() const {
    std::vector<std::string> names;
    for (const auto& [name, adapter] : adapters_) {
        if (rank(*adapter, &NetworkRank::weight) > 0) names.push_back(name);
    }
    return names;
}

std::string AcceptedNetworks::drawName() const {
    std::vector<Weighted<std::string>> candidates;
    for (const std::string& name : weightedNames()) {
        // `find` cannot give null here, as the names come from the same map.
        candidates.push_back({name, rank(*find(name), &NetworkRank::weight)});
    }
    return drawNumberFromDistribution(core_.runtime.random(), candidates).value_or("");
}

}  // namespace bvkit
