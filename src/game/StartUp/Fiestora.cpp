#include "game/StartUp/Fiestora.hpp"

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "bvkit/BVText/BVBitmapText.hpp"
#include "bvskel/SkeletonContext.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/System.hpp"
#include "game/BVConfig/BVAchievementsManagerConfig.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/BVConfig/BVStyleConfig.hpp"
#include "game/BVConfig/LibraryConfig.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Signals.hpp"

namespace game {
namespace {

void loadSounds(bvkit::BVAudio& audio, const bvkit::BVSettingsFile& settings) {
    for (const auto& [group, mutedKey] : {sounds::kEffectsSwitch, sounds::kMusicSwitch}) {
        audio.loadSoundGroup(group);
        if (settings.readBool(mutedKey, false)) audio.muteGroup(group);
    }
}

}  // namespace

Fiestora::Fiestora(engine::Runtime& runtime) : runtime_(runtime) {
    library_ = std::make_unique<bvkit::BVLibrary>(runtime, libraryConfig(runtime.settings()));
    bvkit::installBitmapText(runtime.assets());
    library_->style().configureDefaultStyleSheet(configBVStyle());

    auto& system = runtime.device().get<engine::System>();
    system.setStatusBarHidden(true);
    system.setIdleTimer(false);

    skeletons_ = std::make_unique<bvskel::SkeletonContext>(library_->ui());
    economy_ = std::make_unique<Economy>(*library_);
    startAchievements();

    loadSounds(library_->audio(), library_->settings());
}

Fiestora::~Fiestora() {
    // The screens use the managers as they go, so they go first.
    runtime_.clear();
}

void Fiestora::startAchievements() {
    const ModelCounts models{economy_->party.getNumModels(), economy_->tap.getNumModels(),
                             economy_->capacity.getNumModels()};
    achievements_ =
        std::make_unique<bvkit::BVAchievementsManager>(library_->core(), library_->tableToDisk(), library_->settings(),
                                                       library_->analytics(), achievementsConfig(models));
    achievementEvents_ = library_->core().notification.registerListener(
        kAchievementEvent, [this](const std::string& event, double value) { achievements_->postEvent(event, value); });
}

}  // namespace game
