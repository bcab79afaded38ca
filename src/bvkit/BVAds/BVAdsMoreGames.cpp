/*
 * Shows a network's own catalogue of games on request, with the network drawn by weight anew at
 * each call; a draw without an adapter shows nothing.
 */
#include "bvkit/BVAds/BVAdsMoreGames.hpp"

#include "bvkit/BVAds/AdSignals.hpp"
#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {

BVAdsMoreGames::BVAdsMoreGames(BVCore& core, BVNetworkLoader& loader)
    : networks_(core, loader, AdType::MoreGames, "MoreGamesScreen",
                {.moreGamesClose = [&core] { core.notification.notify(kMoreGamesClosedNotification); }}),
      timers_(core.runtime.timers()) {}

void BVAdsMoreGames::setConfiguration(const MoreGamesConfig& config) {
    if (!config.cache) return;
    timers_.startTimer(config.delayCacheFor, [this] {
        // Relies on each weighted name having an adapter: find() can give null, and its answer is
        // not checked here.
        for (const std::string& name : networks_.weightedNames()) {
            networks_.find(name)->enableMoreGamesCache();
        }
    });
}

void BVAdsMoreGames::showMoreGames() {
    if (AdNetworkAdapter* adapter = networks_.find(networks_.drawName())) adapter->showMoreGames();
}

}  // namespace bvkit
