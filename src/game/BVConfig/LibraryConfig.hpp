/// Fiestora's configuration of the library.
#pragma once

#include "bvkit/BVLibraryConfig.hpp"
#include "engine/core/Json.hpp"

namespace game {

/// Addresses, identifiers and keys come from `settings`, the build's settings file.
bvkit::BVLibraryConfig libraryConfig(const engine::Json& settings);

}  // namespace game
