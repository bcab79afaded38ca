/// Asks networks for an ad one after the other. A failure starts the next at once, and a slow one is joined by it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "bvkit/BVAds/BVNetworkOrdering.hpp"

namespace bvkit {

class TimerControls;

struct NetworkChain {
    /// Not empty.
    NetworkList networks;
    /// The tag that an interstitial is wanted for; a rewarded video is wanted when absent.
    std::optional<std::string> screen;
    Milliseconds timeToTryNext;
    /// A network that has not answered by then has failed.
    Milliseconds prepareTimeLimit;
    /// Gets every ad that arrives in time, and null when the last network fails.
    std::function<void(const Ad&)> report;
};

/// `timers` must last as long as the networks.
void runChain(TimerControls& timers, NetworkChain chain);

}  // namespace bvkit
