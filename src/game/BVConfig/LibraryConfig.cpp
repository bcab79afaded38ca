/*
 * Gathers the library's configuration from one settings object, record by record. configBV builds
 * the base record here, the sibling functions supply the others, and addEngagementConfig writes
 * straight into the config under construction. Style and credits take nothing from the settings.
 * The products stay a function, which runs when it is handed a tags manager.
 */
#include "game/BVConfig/LibraryConfig.hpp"

#include "bvkit/BVStorage/BVTagsManager.hpp"
#include "game/BVConfig/BVCreditsConfig.hpp"
#include "game/BVConfig/BVFBConfig.hpp"
#include "game/BVConfig/BVProductsConfig.hpp"
#include "game/BVConfig/BVStyleConfig.hpp"
#include "game/BVConfig/EngagementConfig.hpp"
#include "game/BVConfig/ServicesConfig.hpp"
#include "game/Constants.hpp"

namespace game {
namespace {

// A lookup that yields no value falls back to an empty text, and debug to false.
bvkit::BVConfig configBV(const engine::Json& settings) {
    const engine::Json& application = engine::member(settings, "application");
    return {.debug = engine::boolAt(settings, "debug").value_or(false),
            .appstoreID = engine::textAt(application, "appstoreID").value_or(""),
            .androidBundle = engine::textAt(application, "androidBundle").value_or(""),
            .amazonStoreUrl = engine::textAt(application, "amazonStoreUrl").value_or(""),
            .generalResourcesFolder = std::string(generalResourcesFolder),
            .store = {.google = true},
            .redirections = {{"widget", "bvkit.BVWidget.widget"}}};
}

}  // namespace

bvkit::BVLibraryConfig libraryConfig(const engine::Json& settings) {
    bvkit::BVLibraryConfig config;
    config.configBV = configBV(settings);
    config.style = configBVStyle();
    config.analytics = analyticsConfig(settings);
    config.version = {.version = 1};
    config.tagsManager = tagsManagerConfig(settings);
    config.signingKey = engine::textAt(settings, "signingKey").value_or("");
    config.fb = socialConfig(settings);
    addEngagementConfig(config, settings);
    config.twitter = microblogConfig(settings);
    config.credits = creditsConfig();
    // The list depends on a number held by the tags, so it is worked out at the call. The lambda
    // keeps its own copy of the bundle name, because config is a local that is gone by then;
    // configBV must therefore be filled in first.
    config.products = [bundleId = config.configBV.androidBundle](bvkit::BVTagsManager& tags) {
        return productsConfig(bundleId, tags.getNumber("HardCurrencyFacebookShare"));
    };
    config.ads = adsConfig(settings);
    config.shop = shopConfig(settings);
    return config;
}

}  // namespace game
