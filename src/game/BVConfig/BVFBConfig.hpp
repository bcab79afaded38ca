/// The game's record for the social network, filled from the build's settings.
#pragma once

#include "bvkit/BVSocial/BVFBConfig.hpp"
#include "engine/core/Json.hpp"

namespace game {

bvkit::BVFBConfig socialConfig(const engine::Json& settings);

}  // namespace game
