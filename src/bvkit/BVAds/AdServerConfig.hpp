/// The ad-server configuration as typed values: which networks serve which ads, and how often.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVNatives/AdNetworkAdapter.hpp"

namespace bvkit {

struct NetworkEntry {
    std::string name;
    std::vector<std::string> type;
    bool enabled = false;
    /// With the defaults filled in, for every ad type.
    std::map<AdType, NetworkRank> ranks;
    NetworkParams networkParams;

    bool hasType(std::string_view wanted) const;
    /// The entry of a drawn network in debug mode.
    static NetworkEntry forDebug(std::string_view name, AdType type);
};

struct BannerConfig {
    /// 0 or less: a banner stays until it is hidden.
    Seconds cyclingPeriod = 30s;
};

struct InterstitialConfig {
    /// The least time between two requests that pass.
    Seconds cutOffTimer = -1s;
    /// How many requests are skipped at the start of the installation's life.
    double showAfterCalls = 0;
};

struct MoreGamesConfig {
    bool cache = false;
    Milliseconds delayCacheFor = 0ms;
};

struct ScreenDefinition {
    struct Network {
        std::string name;
        /// For this screen alone.
        NetworkRank rank;
    };

    /// Every known interstitial network when absent.
    std::optional<std::vector<Network>> networks;
    double prob = 1;
    /// The order of caching at the start: last when absent, and never when negative.
    std::optional<double> initialLoadPriority;
    bool ignoreCutOff = false;

    /// Infinite when absent.
    double loadPriority() const;
};
using ScreenDefinitions = std::map<std::string, ScreenDefinition>;

/// The screens of the configuration, with the order in which they are cached at the start worked out together, so that
/// a reply of very many screens costs the frame nothing to hand over.
struct InterstitialScreens {
    ScreenDefinitions definitions;
    /// Those with a load priority of 0 or more, by priority and then by tag.
    std::vector<std::string> initialLoadOrder;

    explicit InterstitialScreens(ScreenDefinitions screens = {});
};

struct AdServerConfig {
    bool debug = false;
    std::optional<BannerConfig> banner;
    std::optional<InterstitialConfig> interstitial;
    bool hasIncentivizedInterstitial = false;
    std::optional<MoreGamesConfig> moreGames;
    std::vector<NetworkEntry> networks;
    std::optional<InterstitialScreens> interstitialScreens;

    /// Nothing unless the text is a JSON object. A member of the wrong type counts as absent, and an entry that is no
    /// record is skipped. Only what the placements and adapters use is kept, so that a long reply read off the frame's
    /// thread leaves its bulk there: an entry's types that no placement would accept, and an entry with none left.
    static std::optional<AdServerConfig> parse(std::string_view text);
};

}  // namespace bvkit
