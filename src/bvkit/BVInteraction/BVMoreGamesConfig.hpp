/// Where the maker's other games are shown.
#pragma once

#include <string>

namespace bvkit {

struct BVMoreGamesConfig {
    std::string url;
    /// Links to these web hosts open the store itself; an empty one matches nothing.
    std::string appleStoreHost;
    std::string googleStoreHost;
};

}  // namespace bvkit
