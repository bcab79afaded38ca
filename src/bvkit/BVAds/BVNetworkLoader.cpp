/*
 * Finds the adapter for a configured network name, building it on first use. The digit suffix is
 * cut off to get a base name, which is looked up among the network profiles first and the drawn
 * networks second. Adapters are owned in one map and the names already answered are kept in
 * another, so a repeated request returns the same pointer.
 */
#include "bvkit/BVAds/BVNetworkLoader.hpp"

#include <algorithm>

#include "bvkit/BVAds/Drawn/BVDummyBanner.hpp"
#include "bvkit/BVAds/Drawn/BVDummyIncentivizedInterstitial.hpp"
#include "bvkit/BVAds/Drawn/BVDummyInterstitial.hpp"
#include "bvkit/BVNatives/BVVungle.hpp"

namespace bvkit {
namespace {

struct DrawnNetwork {
    std::string_view name;
    AdType type;
    std::unique_ptr<AdNetworkAdapter> (*make)(const AdNetworkContext&);
};

// The lambda captures nothing and so converts to a plain function pointer, which lets the table
// below be constexpr.
template <typename Adapter>
constexpr DrawnNetwork drawn(AdType type) {
    return {Adapter::kName, type, [](const AdNetworkContext& context) -> std::unique_ptr<AdNetworkAdapter> {
                return std::make_unique<Adapter>(context);
            }};
}

constexpr DrawnNetwork kDrawnNetworks[]{drawn<BVDummyBanner>(AdType::Banner),
                                        drawn<BVDummyInterstitial>(AdType::Interstitial),
                                        drawn<BVDummyIncentivizedInterstitial>(AdType::IncentivizedInterstitial)};

// Cuts one suffix: "adx-2" gives "adx" and "a-1-2" gives "a-1". "adx2", "adx-" and a name made of
// digits alone stay whole.
std::string_view baseName(std::string_view name) {
    const std::size_t dash = name.find_last_not_of("0123456789");
    const bool suffixed = dash != std::string_view::npos && name[dash] == '-' && dash + 1 < name.size();
    return suffixed ? name.substr(0, dash) : name;
}

const DrawnNetwork* findDrawn(std::string_view base) {
    const auto found = std::ranges::find(kDrawnNetworks, base, &DrawnNetwork::name);
    return found == std::end(kDrawnNetworks) ? nullptr : found;
}

// The base name must have passed `networkExists`, since the result of `findDrawn` is used without
// a check.
std::unique_ptr<AdNetworkAdapter> makeAdapter(const AdNetworkContext& context, std::string_view base) {
    const NetworkProfile* profile = findNetworkProfile(base);
    if (!profile) return findDrawn(base)->make(context);
    if (profile->loadsByItself) return std::make_unique<BVVungle>(context, *profile);
    return std::make_unique<PluginAdapter>(context, *profile);
}

}  // namespace

bool BVNetworkLoader::networkExists(std::string_view name) {
    return findNetworkProfile(baseName(name)) || findDrawn(baseName(name));
}

bool BVNetworkLoader::serves(std::string_view name, AdType type) {
    // A profile decides alone; the drawn networks are asked only for a name without one.
    if (const NetworkProfile* profile = findNetworkProfile(baseName(name))) return profile->types.has(type);
    const DrawnNetwork* network = findDrawn(baseName(name));
    return network && network->type == type;
}

AdNetworkAdapter* BVNetworkLoader::getInstance(const std::string& name) {
    if (const auto known = handedOut_.find(name); known != handedOut_.end()) return known->second;
    if (!networkExists(name)) return nullptr;

    const std::string base(baseName(name));
    const NetworkProfile* profile = findNetworkProfile(base);
    // For a factory, "adx" and "adx-2" are two keys and get an adapter each; otherwise both lead
    // to the key "adx".
    std::unique_ptr<AdNetworkAdapter>& adapter = adapters_[profile && profile->isFactory ? name : base];
    if (!adapter) adapter = makeAdapter(context_, base);
    // Reached once per name, as later requests return from `handedOut_` above. With a shared
    // adapter, the name that was new last is the one set.
    adapter->setName(name);
    return handedOut_[name] = adapter.get();
}

void BVNetworkLoader::addExtraConfigurationToNetwork(const std::string& name, const std::string& screen,
                                                     const std::map<std::string, double>& configuration) {
    AdNetworkAdapter* adapter = getInstance(name);
    if (!adapter) return;
    for (const auto& [key, value] : configuration) {
        // Merges into what the screen already has: an equal key is overwritten and other keys
        // stay.
        adapter->extraConfig[screen][key] = value;
    }
}

}  // namespace bvkit
