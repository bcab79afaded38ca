// A game's configuration of the library: one record for each service that takes one.
#pragma once

#include "bvkit/BVCore/BVConfig.hpp"

namespace bvkit {

struct BVLibraryConfig {
    BVConfig configBV;
};

}  // namespace bvkit
