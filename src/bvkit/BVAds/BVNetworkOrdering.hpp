/// The order in which a placement tries its networks for one screen: one drawn by weight, then the fallbacks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bvkit/BVNatives/AdNetworkAdapter.hpp"

namespace engine {
class Random;
}

namespace bvkit {

using NetworkList = std::vector<AdNetworkAdapter*>;

std::string describe(const NetworkList& list);

class BVNetworkOrdering {
public:
    /// An adapter that is given twice counts once.
    BVNetworkOrdering(engine::Random& random, AdType networkType, std::string screenName, const NetworkList& networks);

    const NetworkList& generateNewOrderedNetworkList();
    /// The list that was drawn last.
    const NetworkList& getOrderedNetworkList() { return last_ ? *last_ : generateNewOrderedNetworkList(); }
    /// The one of `ads` whose network comes first in that list; null when none is in it.
    Ad firstOf(const std::vector<Ad>& ads);

    /// Its place by priority, from 1.
    std::optional<int> hasNetwork(const AdNetworkAdapter& adapter) const;
    std::optional<double> getNetworkField(const AdNetworkAdapter& adapter, RankField field) const;

private:
    engine::Random& random_;
    AdType networkType_;
    std::string screenName_;
    NetworkList networks_;
    std::optional<NetworkList> last_;
};

}  // namespace bvkit
