/// The records of the library's outside services, filled from the build's settings.
#pragma once

#include <string>

#include "bvkit/BVAds/BVAdsConfig.hpp"
#include "bvkit/BVAnalytics/BVAnalyticsConfig.hpp"
#include "bvkit/BVPluginWrappers/BVGTM.hpp"
#include "bvkit/BVShop/BVShopConfig.hpp"
#include "engine/core/Json.hpp"

namespace game {

bvkit::BVAdsConfig adsConfig(const engine::Json& settings);
bvkit::BVAnalyticsConfig analyticsConfig(const engine::Json& settings);
bvkit::BVTagsManagerConfig tagsManagerConfig(const engine::Json& settings);
bvkit::BVShopConfig shopConfig(const engine::Json& settings);

/// `BVRegisterConfig`: the link to another of the maker's games in each store.
bvkit::PerStore<std::string> registerConfig(const engine::Json& settings);

}  // namespace game
