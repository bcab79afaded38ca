/*
 * Brings the game up in one pass, where each step relies on the ones before it. The library comes
 * first, then the check of the saved records, the social services, the economy and the
 * achievements, which count the economy's models. Only then are the screens defined and the first
 * one pushed, since the context they share refers to all of these. The callbacks registered along
 * the way are held as members declared after what they use, so they are gone before it is.
 */
#include "game/StartUp/Fiestora.hpp"

#include <fmt/format.h>

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVEconomy/BVCredits.hpp"
#include "bvkit/BVI18n/BVI18n.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVSocial/BVAchievementsReporter.hpp"
#include "bvkit/BVSocial/BVFBService.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "bvkit/BVText/BVBitmapText.hpp"
#include "bvskel/SkeletonContext.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Dialogs.hpp"
#include "engine/device/System.hpp"
#include "engine/scene/Stage.hpp"
#include "game/BVConfig/BVAchievementsManagerConfig.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/BVConfig/BVGameNetworkConfig.hpp"
#include "game/BVConfig/LibraryConfig.hpp"
#include "game/Constants.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/ContentAchievements/RectsCache.hpp"
#include "game/Screens/ContentGame/ContentGame.hpp"
#include "game/Signals.hpp"
#include "game/StartUp/Reminders.hpp"
#include "game/StartUp/ScreenModules.hpp"
#include "game/StartUp/SettingsCheck.hpp"

namespace game {
namespace {

// Both groups are loaded even when muted, so a muted one is already there when the player switches
// it on. A missing key reads as not muted.
void loadSounds(bvkit::BVAudio& audio, const bvkit::BVSettingsFile& settings) {
    for (const auto& [group, mutedKey] : {sounds::kEffectsSwitch, sounds::kMusicSwitch}) {
        audio.loadSoundGroup(group);
        if (settings.readBool(mutedKey, false)) audio.muteGroup(group);
    }
}

}  // namespace

Fiestora::Fiestora(engine::Runtime& runtime) : runtime_(runtime) {
    library_ = std::make_unique<bvkit::BVLibrary>(runtime, libraryConfig(runtime.settings()));
    // This comes before the managers are made, so that they start from settings and credits whose
    // damaged values have been dealt with.
    reportDamagedSettings(library_->tableToDisk(), library_->settings());
    reportDamagedCredits(library_->tableToDisk(), library_->credits());
    startSocialServices();
    bvkit::installBitmapText(runtime.assets());
    ringSegments_ = std::make_unique<RectsCache>();

    auto& system = runtime.device().get<engine::System>();
    system.setStatusBarHidden(true);
    system.setIdleTimer(false);

    skeletons_ = std::make_unique<bvskel::SkeletonContext>(library_->ui());
    // The achievements take their model counts from the economy, so it has to exist by the next
    // call.
    economy_ = std::make_unique<Economy>(*library_);
    startAchievements();

    loadSounds(library_->audio(), library_->settings());
    runtime.mixer().setMastering(sounds::kMastering);
    showGameScreen();
    // The first of these asks once, now; the other two only register a callback, which may show
    // its alert much later.
    tellIfTheSavesAreLockedOut();
    tellWhenTheSavesKeepFailing();
    tellWhenTheSavesAreSetAside();
    // Scheduling waits until the player leaves, because the reminders depend on how things stand
    // in the economy at that moment.
    leaving_ =
        library_->core().onSuspendOrExit([this] { scheduleReminders(library_->localNotifications(), *economy_); });
}

Fiestora::~Fiestora() {
    // The screens use the managers as they go, so they go first.
    runtime_.clear();
}

// Gives null whenever the content on top is of another class, not just when there is none.
ContentGame* Fiestora::screen() {
    return dynamic_cast<ContentGame*>(contentStack_->peekContent());
}

// The context binds references to the managers, so each of them must have been made by now.
void Fiestora::showGameScreen() {
    bvkit::BVCore& core = library_->core();
    context_ = std::make_unique<GameContext>(*library_, core, library_->style(), library_->audio(),
                                             library_->settings(), *skeletons_, *achievements_, *economy_, *fbService_);
    // The paths must be known before the push below, which names the game screen by its path
    // alone.
    defineScreens(*context_, *ringSegments_);

    contentStack_ = runtime_.stage().add<bvkit::BVContentStack>(library_->ui());
    contentStack_->gameObject_start();
    contentStack_->pushContentAndStartWithConfigurableLoading(
        {.loadingX = core.screen.centerX, .loadingY = core.screen.centerY + 16}, gameContentVelFile);
}

// The game that starts instead of the saves is the player's to try, but nothing of it is kept: they had better know.
void Fiestora::tellIfTheSavesAreLockedOut() {
    if (library_->tableToDisk().hasUnreadRecords()) showSavesAlert("BVTableToDisk Locked");
}

// Saves that fail for the rest of a session would leave the player believing that their progress is kept.
void Fiestora::tellWhenTheSavesKeepFailing() {
    savesFailing_ = library_->tableToDisk().whenSavesKeepFailing([this] { showSavesAlert("BVTableToDisk Failing"); });
}

// A game that starts with less than the player had, without a word, looks like a game that lost their party.
void Fiestora::tellWhenTheSavesAreSetAside() {
    savesSetAside_ = library_->tableToDisk().whenSavesSetAside([this] { showSavesAlert("BVTableToDisk Damaged"); });
}

// The key "BVTableToDisk Failing" looks up "BVTableToDisk Failing Title" and "BVTableToDisk
// Failing Description"; the text of the button is the same for all alerts.
void Fiestora::showSavesAlert(std::string_view key) {
    bvkit::BVI18n& i18n = library_->i18n();
    runtime_.device().get<engine::Dialogs>().showAlert({i18n.t(fmt::format("{} Title", key)),
                                                        i18n.t(fmt::format("{} Description", key)),
                                                        {i18n.t("BVTableToDisk Confirm")}});
}

void Fiestora::startSocialServices() {
    bvkit::BVCore& core = library_->core();
    // Made here because the achievements reporter takes it by reference later in the start-up.
    gameNetwork_ = std::make_unique<bvkit::BVGameNetwork>(core, library_->settings(),
                                                          gameNetworkConfig(core.config.androidBundle));
    fbService_ =
        std::make_unique<bvkit::BVFBService>(core, library_->tableToDisk(), library_->analytics(), library_->fb());
    fbService_->start();
}

void Fiestora::startAchievements() {
    const ModelCounts models{economy_->party.getNumModels(), economy_->tap.getNumModels(),
                             economy_->capacity.getNumModels()};
    achievements_ =
        std::make_unique<bvkit::BVAchievementsManager>(library_->core(), library_->tableToDisk(), library_->settings(),
                                                       library_->analytics(), achievementsConfig(models));
    // Registered before the first screen is shown, so that events sent from there on find a
    // listener.
    achievementEvents_ = library_->core().notification.registerListener(
        kAchievementEvent, [this](const std::string& event, double value) { achievements_->postEvent(event, value); });
    reporter_ = std::make_unique<bvkit::BVAchievementsReporter>(library_->core(), *gameNetwork_, library_->fb());
}

}  // namespace game
