/// The library's start-up. It makes the services in their fixed order, owns them, and lends them by reference.
#pragma once

#include <memory>

#include "bvkit/BVContents/Presentation.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/BVBuildSettingsInfo.hpp"

namespace engine {
class SceneManager;
}

namespace bvkit {

// Declarations are enough for the pointers below, because the constructor and the destructor are
// defined in the source file, where the types are complete.
class BVAds;
class BVAnalytics;
class BVAudio;
class BVCredits;
class BVDataAuth;
class BVDebug;
class BVFB;
class BVI18n;
class BVInteractionManager;
class BVLocalNotifications;
class BVLoadingScreen;
class BVLogger;
class BVMoreGames;
class BVProducts;
class BVRating;
class BVSettingsFile;
class BVShop;
class BVTableToDisk;
class BVTagsManager;
class BVUI;
class PromptContext;
struct BVLibraryConfig;

// The accessors dereference their pointers without a check. That holds once the constructor has
// finished, but inside it an accessor may be used only after its service has been made. The
// references stay good until the library is destroyed.
class BVLibrary {
public:
    BVLibrary(engine::Runtime& runtime, const BVLibraryConfig& config);
    // Defined in the source file, since an inline one would need the complete type of every
    // service. The class can be neither copied nor moved, so the `this` held by the factories
    // keeps its meaning.
    ~BVLibrary();

    BVCore& core() { return core_; }
    engine::SceneManager& scenes() { return *scenes_; }
    BVLoadingScreen& loadingScreen() { return *loadingScreen_; }
    BVStyle& style() { return *style_; }
    BVUI& legacyBuilders() { return *legacyBuilders_; }
    BVBackKeyListeners& backKey() { return *backKey_; }
    // Builds a new bundle at each call. During construction it may be called only once the back
    // key listeners exist, the last of its parts to be made.
    Presentation ui() { return {core_, *style_, *audio_, *i18n_, *backKey_}; }
    BVTableToDisk& tableToDisk() { return *tableToDisk_; }
    BVSettingsFile& settings() { return *settings_; }
    BVAnalytics& analytics() { return *analytics_; }
    const BVBuildSettingsInfo& buildSettings() const { return buildSettings_; }
    const BVLogger& logger() const { return *logger_; }
    BVTagsManager& tags() { return *tags_; }
    const BVDataAuth& dataAuth() const { return *dataAuth_; }
    BVI18n& i18n() { return *i18n_; }
    BVAudio& audio() { return *audio_; }
    BVCredits& credits() { return *credits_; }
    BVProducts& products() { return *products_; }
    BVShop& shop() { return *shop_; }
    BVAds& ads() { return *ads_; }
    BVDebug& debug() { return *debug_; }
    /// The social client. It is made at its first use, and may then log in.
    BVFB& fb();
    BVInteractionManager& interactions() { return *interactions_; }
    const PromptContext& prompts() const { return *prompts_; }
    BVRating& rating() { return *rating_; }
    BVMoreGames& moreGames() { return *moreGames_; }
    BVLocalNotifications& localNotifications() { return *localNotifications_; }

private:
    // Called once, by the constructor, between the making of the ads and of the products.
    void startEngagement(const BVLibraryConfig& config);

    // In the order of their making; they go in reverse.
    BVCore core_;
    std::unique_ptr<engine::SceneManager> scenes_;
    std::unique_ptr<BVLoadingScreen> loadingScreen_;
    std::unique_ptr<BVStyle> style_;
    std::unique_ptr<BVUI> legacyBuilders_;
    // Lent to the settings, credits, ads, interactions, products and shop, so it must stay
    // declared before them.
    std::unique_ptr<BVTableToDisk> tableToDisk_;
    std::unique_ptr<BVSettingsFile> settings_;
    std::unique_ptr<BVAnalytics> analytics_;
    // Held by value, so it has its default contents until the constructor reads the real ones.
    BVBuildSettingsInfo buildSettings_;
    std::unique_ptr<BVLogger> logger_;
    std::unique_ptr<BVTagsManager> tags_;
    std::unique_ptr<BVDataAuth> dataAuth_;
    std::unique_ptr<BVI18n> i18n_;
    std::unique_ptr<BVAudio> audio_;
    std::unique_ptr<BVBackKeyListeners> backKey_;
    std::unique_ptr<BVCredits> credits_;
    std::unique_ptr<BVAds> ads_;
    // The prompts and the rating are given a reference to its notification centre, so it must be
    // destroyed after both.
    std::unique_ptr<BVInteractionManager> interactions_;
    std::unique_ptr<PromptContext> prompts_;
    std::unique_ptr<BVRating> rating_;
    std::unique_ptr<BVMoreGames> moreGames_;
    std::unique_ptr<BVLocalNotifications> localNotifications_;
    std::unique_ptr<BVProducts> products_;
    std::unique_ptr<BVShop> shop_;
    std::unique_ptr<BVDebug> debug_;
};

}  // namespace bvkit
