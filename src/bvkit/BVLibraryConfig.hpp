/// A game's configuration of the library: one record for each service that takes one.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "bvkit/BVAds/BVAdsConfig.hpp"
#include "bvkit/BVAnalytics/BVAnalyticsConfig.hpp"
#include "bvkit/BVCore/BVConfig.hpp"
#include "bvkit/BVEconomy/BVCredits.hpp"
#include "bvkit/BVEconomy/BVProducts.hpp"
#include "bvkit/BVI18n/BVI18nConfig.hpp"
#include "bvkit/BVInteraction/BVInteractionConfig.hpp"
#include "bvkit/BVInteraction/BVMoreGamesConfig.hpp"
#include "bvkit/BVInteraction/BVRatingConfig.hpp"
#include "bvkit/BVNatives/BVLocalNotificationsConfig.hpp"
#include "bvkit/BVPluginWrappers/BVGTM.hpp"
#include "bvkit/BVShop/BVShopConfig.hpp"
#include "bvkit/BVSocial/BVFBConfig.hpp"
#include "bvkit/BVSocial/BVTwitter.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "bvkit/BVStyle/Stylesheet.hpp"
#include "bvkit/BVVersion/BVVersionConfig.hpp"

namespace bvkit {

class BVTagsManager;

struct BVLibraryConfig {
    BVConfig configBV;
    /// Runs first, for the game's modules that the start-up itself asks for: storage backends and fixtures.
    std::function<void(BVCore&)> defineModules;
    /// The default stylesheet.
    Stylesheet style;
    BVTableToDiskConfig tableToDisk;
    BVSettingsConfig settings;
    std::optional<BVAnalyticsConfig> analytics;
    BVVersionConfig version;
    BVTagsManagerConfig tagsManager;
    /// The key of `BVDataAuth`.
    std::string signingKey;
    /// Makes the interactions, which may hold tuning values.
    std::function<BVInteractionConfig(BVTagsManager&)> interactions;
    BVRatingConfig rating;
    std::optional<BVMoreGamesConfig> moreGames;
    BVLocalNotificationsConfig localNotifications;
    BVI18nConfig i18n;
    BVFBConfig fb;
    BVTwitterConfig twitter;
    std::optional<BVCreditsConfig> credits;
    /// Makes the catalogue, which may hold tuning values.
    std::function<BVProductsConfig(BVTagsManager&)> products;
    BVShopConfig shop;
    std::optional<BVAdsConfig> ads;
};

}  // namespace bvkit
