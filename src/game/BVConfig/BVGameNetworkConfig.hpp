/// Templates for the platform's game service and for high scores. The game reports to neither.
#pragma once

#include <string>

#include "bvkit/BVSocial/BVGameNetwork.hpp"
#include "bvkit/BVSocial/BVHighScoresManager.hpp"

namespace game {

/// The service's identifiers begin with `bundleId`.
bvkit::BVGameNetworkConfig gameNetworkConfig(const std::string& bundleId);
bvkit::BVHighScoresManagerConfig highScoresManagerConfig();

}  // namespace game
