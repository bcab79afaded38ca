#include "game/BVConfig/LibraryConfig.hpp"

#include "game/BVConfig/ServicesConfig.hpp"

namespace game {
namespace {

bvkit::BVConfig configBV(const engine::Json& settings) {
    const engine::Json& application = engine::member(settings, "application");
    return {.debug = engine::boolAt(settings, "debug").value_or(false),
            .appstoreID = engine::textAt(application, "appstoreID").value_or(""),
            .androidBundle = engine::textAt(application, "androidBundle").value_or(""),
            .amazonStoreUrl = engine::textAt(application, "amazonStoreUrl").value_or(""),
            .store = {.google = true},
            .redirections = {{"widget", "bvkit.BVWidget.widget"}}};
}

}  // namespace

bvkit::BVLibraryConfig libraryConfig(const engine::Json& settings) {
    bvkit::BVLibraryConfig config;
    config.configBV = configBV(settings);
    config.analytics = analyticsConfig(settings);
    config.version = {.version = 1};
    config.tagsManager = tagsManagerConfig(settings);
    config.signingKey = engine::textAt(settings, "signingKey").value_or("");
    return config;
}

}  // namespace game
