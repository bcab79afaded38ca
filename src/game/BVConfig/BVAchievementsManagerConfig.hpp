/// The game's achievements.
#pragma once

#include "bvkit/BVSocial/BVAchievementsManager.hpp"

namespace game {

/// How many models each shop sells: owning them all is an achievement.
struct ModelCounts {
    int party = 0;
    int tap = 0;
    int capacity = 0;
};

bvkit::BVAchievementsManagerConfig achievementsConfig(ModelCounts models);

}  // namespace game
