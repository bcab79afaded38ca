#include "support/StageMix.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "bvkit/BVAudio/BVAudio.hpp"
#include "engine/Runtime.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Files.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Configs/UpgradablesInfo.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/SettingsKeys.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "host/StandIns/Journal.hpp"
#include "support/Saves.hpp"
#include "support/Tapping.hpp"

namespace support {
namespace {

using namespace std::chrono_literals;

constexpr engine::Milliseconds kBetweenTaps = 500ms;
constexpr double kNoteWindowSeconds = 0.2;
constexpr std::string_view kPlayersNotes = game::sounds::soundFile<"Rhythm/Player/">;

/// The instruments of the owned sound upgrades, all switched on or off in the shop.
engine::Json instrumentSwitches(const MixStage& stage) {
    engine::Json switches = engine::Json::object();
    for (const game::TapModelInfo& model : game::TapUpgradablesInfo::info().first(stage.soundUpgrades)) {
        switches[std::string(model.soundName)] = stage.instruments;
    }
    return switches;
}

Playthrough launch(const MixStage& stage) {
    if (stage.soundUpgrades == 0 && stage.partyUpgrades == 0 && !stage.effects) return Playthrough(kAtOnce);
    return Playthrough(
        kAtOnce, saved({.partyModels = stage.partyUpgrades,
                        .tapModels = stage.soundUpgrades,
                        .settings = {{std::string(game::keys::kEnabledInstruments), instrumentSwitches(stage)}}}));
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

struct NotePlay {
    engine::Milliseconds time;
    std::string file;
};

/// The player's notes that have started since the journal was last taken.
void takeNotes(Playthrough& play, std::vector<NotePlay>& notes) {
    for (const engine::Json& entry : play->journal().take()) {
        if (entry["kind"] != "sound") continue;
        const std::string file = entry["file"];
        if (file.starts_with(kPlayersNotes)) notes.push_back({engine::Milliseconds(entry["time"]), file});
    }
}

/// The frames that the mixer has mixed after that many steps.
std::size_t framesAfter(int steps) {
    return static_cast<std::size_t>(
        std::llround(steps * engine::kStep.count() * engine::Recording::kSampleRate / 1000));
}

/// Mixes `notes` on their own, in the same steps as the game's mixer, so that each sounds exactly as in the game's mix:
/// a sound played between two steps sounds from the second on.
engine::Recording mixAlone(const std::vector<NotePlay>& notes, engine::Milliseconds start, std::size_t frames,
                           const engine::Files& files, std::vector<std::size_t>& starts) {
    engine::Mixer mixer(engine::AudioOutput::Memory);
    std::map<std::string, engine::SoundHandle> sounds;
    mixer.startRecording();
    auto next = notes.begin();
    for (int step = 0; framesAfter(step) < frames; ++step) {
        const engine::Milliseconds now = start + step * engine::kStep;
        for (; next != notes.end() && next->time <= now + engine::kTimeTolerance; ++next) {
            engine::SoundHandle& sound = sounds[next->file];
            if (!sound) sound = mixer.loadSound(files.path(next->file, engine::Directory::Resources));
            mixer.play(sound);
            starts.push_back(framesAfter(step));
        }
        mixer.update(engine::kStep);
    }
    engine::Recording mixed = mixer.stopRecording();
    mixed.samples.resize(frames * engine::Recording::kChannels);
    return mixed;
}

}  // namespace

engine::Recording StageMix::band() const {
    engine::Recording rest = mix;
    for (std::size_t i = 0; i < rest.samples.size(); ++i) {
        rest.samples[i] -= notes.samples[i];
    }
    return rest;
}

StageMix recordStage(MixStage stage, engine::Milliseconds length) {
    Playthrough play = launch(stage);
    play->wait(1s);
    engine::Mixer& mixer = play->runtime().mixer();
    play->journal().take();
    const engine::Milliseconds start = play->runtime().now();
    mixer.startRecording();
    std::vector<NotePlay> notes;
    for (int tap = 0; play->runtime().now() < start + length; ++tap) {
        if (stage.effects) addEffects(play.game(), tap);
        switch (stage.tapping) {
            case Tapping::None: play->wait(kBetweenTaps); break;
            case Tapping::TwiceASecond:
                play->tap(kLawn);
                play->wait(kBetweenTaps);
                break;
            case Tapping::OnTheBeat: tapOnMarkers(play); break;
        }
        takeNotes(play, notes);
    }
    StageMix result{.mix = mixer.stopRecording()};
    std::erase_if(notes, [&](const NotePlay& note) { return note.time < start - engine::kTimeTolerance; });
    result.notes = mixAlone(notes, start, result.mix.frameCount(), play->runtime().files(), result.noteStarts);
    return result;
}

double noteOverBand(const StageMix& mix) {
    const engine::Recording band = mix.band();
    const std::vector<double> notes = loudnessFrom(soundOf(mix.notes), mix.noteStarts, kNoteWindowSeconds);
    const std::vector<double> backing = loudnessFrom(soundOf(band), mix.noteStarts, kNoteWindowSeconds);
    std::vector<double> rises;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        rises.push_back(notes[i] - backing[i]);
    }
    if (rises.empty()) return -HUGE_VAL;
    std::ranges::nth_element(rises, rises.begin() + std::ssize(rises) / 2);
    return rises[rises.size() / 2];
}

Sound soundOf(const engine::Recording& recording) {
    return {.samples = recording.samples,
            .channels = engine::Recording::kChannels,
            .sampleRate = engine::Recording::kSampleRate};
}

}  // namespace support
