/*
 * Keeps a screen's networks sorted by fallback priority and draws from them the order in which
 * they are tried. The constructor removes duplicates and sorts; each draw then puts one network,
 * picked by weight, ahead of the fallbacks. The result is stored, so that `firstOf` ranks ads by
 * the same list until the next draw.
 */
#include "bvkit/BVAds/BVNetworkOrdering.hpp"

#include <algorithm>
#include <limits>

#include "bvkit/BVCore/BVMath.hpp"

namespace bvkit {

std::string describe(const NetworkList& list) {
    std::string text;
    for (const AdNetworkAdapter* adapter : list) {
        text += (text.empty() ? "" : ", ") + adapter->describe();
    }
    return "{ " + text + " }";
}

BVNetworkOrdering::BVNetworkOrdering(engine::Random& random, AdType networkType, std::string screenName,
                                     const NetworkList& networks)
    : random_(random), networkType_(networkType), screenName_(std::move(screenName)) {
    for (AdNetworkAdapter* adapter : networks) {
        if (!hasNetwork(*adapter)) networks_.push_back(adapter);
    }
    // Ascending, with networks without a priority at the end and equal ones in the order given:
    // priorities 2, none, 1 become 1, 2, none.
    std::ranges::stable_sort(networks_, {}, [this](const AdNetworkAdapter* adapter) {
        return getNetworkField(*adapter, &NetworkRank::backfillPriority)
            .value_or(std::numeric_limits<double>::infinity());
    });
}

// With A (weight 30, priority 2), B (70, 1) and C (0, 3), drawing A gives A, B, C. C can't be
// drawn but still serves as a fallback. A network without a positive priority appears only when
// drawn.
const NetworkList& BVNetworkOrdering::generateNewOrderedNetworkList() {
    std::vector<Weighted<AdNetworkAdapter*>> candidates;
    for (AdNetworkAdapter* adapter : networks_) {
        const double weight = getNetworkField(*adapter, &NetworkRank::weight).value_or(0);
        if (weight > 0) candidates.push_back({adapter, weight});
    }
    AdNetworkAdapter* const drawn = drawNumberFromDistribution(random_, candidates).value_or(nullptr);

    // Replaces the stored list, which the returned reference points to, so a caller that needs the
    // old order must copy it before the next draw.
    NetworkList& list = last_.emplace();
    if (drawn) list.push_back(drawn);
    std::ranges::copy_if(networks_, std::back_inserter(list), [&](const AdNetworkAdapter* adapter) {
        return adapter != drawn && getNetworkField(*adapter, &NetworkRank::backfillPriority).value_or(0) > 0;
    });
    return list;
}

Ad BVNetworkOrdering::firstOf(const std::vector<Ad>& ads) {
    for (const AdNetworkAdapter* adapter : getOrderedNetworkList()) {
        // The newest, since an adapter lets go of an ad that a later one replaces.
        const auto found = std::find_if(ads.rbegin(), ads.rend(), [&](const Ad& ad) { return ad->network == adapter; });
        if (found != ads.rend()) return *found;
    }
    return nullptr;
}

// Compares addresses, not names. The constructor also uses it to spot duplicates while the list is
// still unsorted.
std::optional<int> BVNetworkOrdering::hasNetwork(const AdNetworkAdapter& adapter) const {
    const auto found = std::ranges::find(networks_, &adapter);
    return found == networks_.end() ? std::nullopt : std::optional(static_cast<int>(found - networks_.begin()) + 1);
}

std::optional<double> BVNetworkOrdering::getNetworkField(const AdNetworkAdapter& adapter, RankField field) const {
    return adapter.getConfigurationField(networkType_, screenName_, field);
}

}  // namespace bvkit
