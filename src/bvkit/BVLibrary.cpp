/*
 * Builds the services in one constructor, where many are handed references to those made before
 * them, so the sequence of statements is also the dependency order. The services that engage the
 * player are made by a helper called midway, once the ads exist. The overlay scene and the social
 * client are only registered as factories that read the members when they run. The app version is
 * checked last, and the destructor clears the runtime and the loader while the services still
 * exist.
 */
#include "bvkit/BVLibrary.hpp"

#include "bvkit/BVAds/BVAds.hpp"
#include "bvkit/BVAds/BVAdsOverlay.hpp"
#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVContents/BVBackKeyListeners.hpp"
#include "bvkit/BVContents/BVContentBlockedVersion.hpp"
#include "bvkit/BVContents/BVContentLoading.hpp"
#include "bvkit/BVContents/BVLoadingScreen.hpp"
#include "bvkit/BVContents/Prompts/PromptContext.hpp"
#include "bvkit/BVCore/BVDebug.hpp"
#include "bvkit/BVCore/BVLogger.hpp"
#include "bvkit/BVI18n/BVI18n.hpp"
#include "bvkit/BVInteraction/BVInteractionManager.hpp"
#include "bvkit/BVInteraction/BVMoreGames.hpp"
#include "bvkit/BVInteraction/BVRating.hpp"
#include "bvkit/BVInteraction/PromptModules.hpp"
#include "bvkit/BVLibraryConfig.hpp"
#include "bvkit/BVNatives/BVLocalNotifications.hpp"
#include "bvkit/BVShop/BVShop.hpp"
#include "bvkit/BVSocial/BVFB.hpp"
#include "bvkit/BVSocial/BVRegister.hpp"
#include "bvkit/BVStorage/BVDataAuth.hpp"
#include "bvkit/BVStorage/BVTagsManager.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "bvkit/BVStyle/BVUI.hpp"
#include "bvkit/BVVersion/BVVersion.hpp"
#include "bvkit/BVVersion/BVVersionChecker.hpp"
#include "bvkit/old/LegacyModules.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Dialogs.hpp"
#include "engine/scene/Stage.hpp"
#include "engine/ui/SceneManager.hpp"

namespace bvkit {

BVLibrary::BVLibrary(engine::Runtime& runtime, const BVLibraryConfig& config) : core_(runtime, config.configBV) {
    // Only the core exists here, so the game's function can define modules but can reach no
    // service yet.
    engine::call(config.defineModules, core_);
    scenes_ = std::make_unique<engine::SceneManager>(runtime.stage());
    loadingScreen_ = std::make_unique<BVLoadingScreen>(core_, *scenes_);
    style_ = std::make_unique<BVStyle>(core_, config.style);
    legacyBuilders_ = std::make_unique<BVUI>(core_);
    defineContent<BVContentLoading>(core_.loader, BVContentLoading::kPath);
    defineContent<BVContentBlockedVersion>(core_.loader, BVContentBlockedVersion::kPath);
    tableToDisk_ = std::make_unique<BVTableToDisk>(core_, config.tableToDisk);
    settings_ = std::make_unique<BVSettingsFile>(core_, *tableToDisk_, config.settings);
    // The service gets a record in either case, a default one if the game gave none, while the
    // loader is given a record only when the game supplied it.
    analytics_ = std::make_unique<BVAnalytics>(core_, *settings_, config.analytics.value_or(BVAnalyticsConfig{}));
    if (config.analytics) {
        core_.loader.provide<BVAnalyticsConfig>(core_.config.libConfigPath + "BVAnalyticsConfig", *config.analytics);
    }
    buildSettings_ = BVBuildSettingsInfo::read(core_);
    // A temporary that does its work in `init` and is gone at the end of the statement. It must
    // follow the line above, which reads the build settings that it is given.
    BVVersion(core_, {*settings_, *tableToDisk_}, *analytics_, buildSettings_, config.version).init();
    logger_ = std::make_unique<BVLogger>(core_);
    tags_ = std::make_unique<BVTagsManager>(core_, config.tagsManager);
    dataAuth_ = std::make_unique<BVDataAuth>(config.signingKey);
    i18n_ = std::make_unique<BVI18n>(core_, config.i18n);
    // The prompts and the more-games page stand on these four.
    audio_ = std::make_unique<BVAudio>(core_, *settings_);
    backKey_ = std::make_unique<BVBackKeyListeners>(core_, *i18n_);
    credits_ = std::make_unique<BVCredits>(core_, *tableToDisk_, config.credits);
    ads_ = std::make_unique<BVAds>(AdsServices{core_, *tableToDisk_, *credits_, *analytics_, *backKey_}, config.ads);
    // Stands after the ads because the more-games page takes `ads_`, and after the audio, texts
    // and back key because the helper calls `ui()`, which dereferences them.
    startEngagement(config);
    BVRegister::registerInstall(core_, config.fb);
    // An empty `products` function becomes an absent configuration, since calling an empty
    // std::function would throw.
    products_ = std::make_unique<BVProducts>(core_, *tableToDisk_, *credits_,
                                             config.products ? std::optional(config.products(*tags_)) : std::nullopt);
    shop_ = std::make_unique<BVShop>(
        ShopServices{core_, *products_, *analytics_, *i18n_, runtime.device().get<engine::Dialogs>(), *tableToDisk_},
        config.shop);
    scenes_->define(BVAdsOverlay::kPath, [this] {
        return std::make_shared<BVAdsOverlay>(BVAdsOverlay::Services{core_, *scenes_, *ads_, *products_, *shop_});
    });
    debug_ = std::make_unique<BVDebug>(core_);
    // `fb` is copied into the closure because `config` is only a reference, and the first use may
    // come after the constructor has returned.
    core_.loader.define<BVFB>(core_.config.libPath + "BVFB", [this, fb = config.fb] {
        return std::make_shared<BVFB>(FBServices{core_, *settings_, *analytics_}, *i18n_, fb);
    });
    defineLegacyModules({.core = core_,
                         .credits = *credits_,
                         .analytics = *analytics_,
                         .settings = *settings_,
                         .store = *tableToDisk_,
                         .ui = ui(),
                         .style = config.style,
                         .fb = config.fb,
                         .twitter = config.twitter});

    const BVVersionChecker gate(*tags_, buildSettings_);
    // A blocked version does not stop the construction: the popup is shown over a library whose
    // services have all been made.
    if (!gate.validateAppVersion()) gate.showBlockedVersionPopup(ui());
}

BVFB& BVLibrary::fb() {
    // The path must be built exactly as in the constructor's `define`, or the client is not found.
    BVFB* client = core_.loader.require<BVFB>(core_.config.libPath + "BVFB");
    engine::require(client != nullptr, "the social client cannot be loaded");
    return *client;
}

void BVLibrary::startEngagement(const BVLibraryConfig& config) {
    const double versionCode = buildSettings_.versionCode.value_or(0);
    interactions_ = std::make_unique<BVInteractionManager>(core_, *tableToDisk_, versionCode);
    // Without a function `init` is not called, but the manager still exists, and its notification
    // centre serves the prompts and the rating below.
    if (config.interactions) interactions_->init([&] { return config.interactions(*tags_); });
    BVNotification& interactionCenter = interactions_->notificationCenter;
    prompts_ = std::make_unique<PromptContext>(ui(), *analytics_, interactionCenter,
                                               buildSettings_.appName.value_or(""), config.rating.texts);
    definePromptModules(*prompts_);
    rating_ = std::make_unique<BVRating>(ui(), *settings_, interactionCenter, versionCode, config.rating);
    moreGames_ = std::make_unique<BVMoreGames>(ui(), *analytics_, *ads_, config.moreGames);
    localNotifications_ = std::make_unique<BVLocalNotifications>(core_, *settings_, config.localNotifications);
}

BVLibrary::~BVLibrary() {
    // What is on the stage may use any service as it goes, so it goes first.
    core_.runtime.clear();
    // The members are destroyed after this body, `core_` and its loader last. Modules such as the
    // social client were given references to services that go earlier, so they are unloaded while
    // those are still alive.
    core_.loader.unloadAll();
}

}  // namespace bvkit
