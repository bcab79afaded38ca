#include "support/StageMix.hpp"

#include "bvkit/BVAudio/BVAudio.hpp"
#include "engine/audio/Mixer.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "support/Saves.hpp"
#include "support/Tapping.hpp"

namespace support {
namespace {

using namespace std::chrono_literals;

constexpr engine::Milliseconds kBetweenTaps = 500ms;

Playthrough launch(const MixStage& stage) {
    if (stage.soundUpgrades == 0 && !stage.everything) return Playthrough(kAtOnce);
    return Playthrough(kAtOnce, saved({.tapModels = stage.soundUpgrades}));
}

/// The crowd and a flying box throughout, and every few beats a purchase and an arriving van at once, together with
/// the player's note and the band's.
void addEffects(game::Fiestora& fiestora, int tap) {
    constexpr int kTapsBetweenEvents = 7;
    bvkit::BVAudio& audio = fiestora.context().audio;
    audio.playSound(game::sounds::kSFXCrowdLoop3);
    audio.playSound(game::sounds::kSFXBoxLoop);
    if (tap % kTapsBetweenEvents != 0) return;
    audio.playSound(game::sounds::kSFXBuyWithSC);
    audio.playSound(game::sounds::kSFXPartyVanArrive);
}

}  // namespace

engine::Recording recordStage(MixStage stage, engine::Milliseconds length) {
    Playthrough play = launch(stage);
    if (stage.everything) {
        for (int model = 1; model <= stage.soundUpgrades; ++model) {
            play.game().economy().tap.setEnableInstrument(model, true);
        }
    }
    play->wait(1s);
    engine::Mixer& mixer = play->runtime().mixer();
    mixer.startRecording();
    const engine::Milliseconds end = play->runtime().now() + length;
    for (int tap = 0; play->runtime().now() < end; ++tap) {
        if (stage.everything) {
            // On the beat, so that the player's notes sound together with the band's.
            addEffects(play.game(), tap);
            tapOnMarkers(play);
        } else {
            play->tap(kLawn);
            play->wait(kBetweenTaps);
        }
    }
    return mixer.stopRecording();
}

Sound soundOf(const engine::Recording& recording) {
    return {.samples = recording.samples,
            .channels = engine::Recording::kChannels,
            .sampleRate = engine::Recording::kSampleRate};
}

}  // namespace support
