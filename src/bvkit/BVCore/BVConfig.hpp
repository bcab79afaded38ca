/// What a game tells the library about its build.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace bvkit {

/// Exactly one of `apple`, `google` and `amazon` must be set.
struct BVStore {
    bool apple = false;
    bool google = false;
    bool amazon = false;
    /// In debug builds the debug store stands in for the real one.
    bool dummystore = false;
    /// Purchases start without waiting for the store's product list.
    bool bypassOnlineProducts = false;
};

/// From a bare module name to the module that is loaded in its place.
using BVRequireConfig = std::map<std::string, std::string, std::less<>>;

struct BVConfig {
    /// Turns on warnings, the file logger and the debug tools.
    bool debug = false;
    std::string appstoreID;
    std::string androidBundle;
    std::optional<std::string> nookAppEAN;
    /// Scheme and host of the Amazon store's web pages.
    std::string amazonStoreUrl;
    std::string libPath = "bvkit.";
    std::string libConfigPath = "BVConfig.";
    /// Among the resources; by default `libPath` with slashes for its dots.
    std::optional<std::string> libFolder;
    /// Where the library's own sheets and images lie.
    std::string libAssetsFolder = "bvkit/BVAssets/";
    /// The game's folder of its general art, which holds the masks of the life bars.
    std::string generalResourcesFolder = "assets/General/";
    BVStore store{.google = true};
    BVRequireConfig redirections;
};

}  // namespace bvkit
