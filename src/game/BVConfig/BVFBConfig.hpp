/// The game's records for the social network and the microblog, filled from the build's settings.
#pragma once

#include "bvkit/BVSocial/BVFBConfig.hpp"
#include "bvkit/BVSocial/BVTwitter.hpp"
#include "engine/core/Json.hpp"

namespace game {

bvkit::BVFBConfig socialConfig(const engine::Json& settings);
bvkit::BVTwitterConfig microblogConfig(const engine::Json& settings);

}  // namespace game
