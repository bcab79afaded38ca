/*
 * Maps sections of the build's settings onto the records of the outside services. Each function
 * picks its own section, lets textsPerStore spread a value over the stores by one of the library's
 * default mappings, and reads plain texts with an empty fallback.
 */
#include "game/BVConfig/ServicesConfig.hpp"

#include "game/BVConfig/BVCreditsConfig.hpp"
#include "game/BVConfig/BVProductsConfig.hpp"

namespace game {

using bvkit::textsPerStore;
using engine::member;
namespace mappings = bvkit::defaultMappings;

// The texts for the stores sit directly in the ads section, beside website and publisherId, so one
// object serves both kinds of lookup.
bvkit::BVAdsConfig adsConfig(const engine::Json& settings) {
    const engine::Json& ads = member(settings, "ads");
    return {.url = textsPerStore(ads, mappings::ads),
            .noAdsCredit = std::string(kCreditNoAds),
            .removeAdsProductName = std::string(kProductRemoveAds),
            .website = engine::textAt(ads, "website").value_or(""),
            .publisherId = engine::textAt(ads, "publisherId").value_or("")};
}

// Here the texts for the stores lie one level deeper, in propertyId and usageKey, and both use the
// same mapping.
bvkit::BVAnalyticsConfig analyticsConfig(const engine::Json& settings) {
    const engine::Json& analytics = member(settings, "analytics");
    return {.propertyId = textsPerStore(member(analytics, "propertyId"), mappings::analytics),
            .flurry = textsPerStore(member(analytics, "usageKey"), mappings::analytics),
            .url = engine::textAt(analytics, "url").value_or("")};
}

// Only the container comes from the settings; the file list is fixed.
bvkit::BVTagsManagerConfig tagsManagerConfig(const engine::Json& settings) {
    return {.containerId = textsPerStore(member(settings, "tagsManager"), mappings::gtm),
            .fileList = {"DefaultTagsData/UpgradablesData.json", "DefaultTagsData/GameConstants.json",
                         "DefaultTagsData/Rating.json"}};
}

bvkit::BVShopConfig shopConfig(const engine::Json& settings) {
    const engine::Json& shop = member(settings, "shop");
    return {.verifierUrl = engine::textAt(shop, "verifierUrl").value_or(""),
            .attributionKey = engine::textAt(shop, "attributionKey").value_or("")};
}

// The links borrow the analytics mapping, so registerLinks must name its stores as the analytics
// section does.
bvkit::PerStore<std::string> registerConfig(const engine::Json& settings) {
    return textsPerStore(member(settings, "registerLinks"), mappings::analytics);
}

}  // namespace game
