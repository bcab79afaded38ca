/// What a game tells the analytics channel. An empty text stands for a store without an identifier or key.
#pragma once

#include <optional>
#include <string>

#include "bvkit/BVCore/BVConfigSelectorByStore.hpp"

namespace bvkit {

struct BVAnalyticsConfig {
    /// The web-analytics property. Without any, the channel neither samples nor reports how the game was opened.
    std::optional<PerStore<std::string>> propertyId;
    /// The key of the usage-analytics service.
    std::optional<PerStore<std::string>> flurry;
    /// The sampling file: a web address or a local file.
    std::string url;
    /// The usage-analytics key where "BVAnalytics-v1" looks for it.
    PerStore<std::string> legacyKey;
};

}  // namespace bvkit
