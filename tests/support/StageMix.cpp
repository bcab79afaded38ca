#include "support/StageMix.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <span>

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVLibrary.hpp"
#include "engine/Runtime.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Configs/UpgradablesInfo.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/Screens/ScreenSignals.hpp"
#include "game/SettingsKeys.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "host/StandIns/Journal.hpp"
#include "support/Saves.hpp"

namespace support {
namespace {

using namespace std::chrono_literals;

constexpr engine::Milliseconds kBetweenTaps = 500ms;
constexpr double kNoteWindowSeconds = 0.2;
/// The band must be back within five seconds of the last tap: the last half second is read.
constexpr engine::Milliseconds kUntappedAfterwards = 5000ms;
/// A move of the band's level that is heard.
constexpr double kRiseDb = 1;
constexpr double kSwingMeterSeconds = 0.05;
constexpr double kSwingStepSeconds = 0.01;
constexpr double kFullLevelDb = -0.5;
constexpr double kAfterStoppingSeconds = 0.5;
/// How far from the marker a player near the beat taps at most, or one close to it.
constexpr int kNearTheBeatMs = 200;
constexpr int kCloseToTheBeatMs = 100;

/// How long a player who taps now and then lets go by before watching for the next marker: three to five seconds,
/// never the same twice running, so that the taps fall on different notes of the song.
engine::Milliseconds pauseBefore(int tap) {
    constexpr engine::Milliseconds kShortest = 2700ms;
    constexpr int kSpreadMs = 1900;
    constexpr int kStrideMs = 613;
    return kShortest + engine::Milliseconds(tap * kStrideMs % kSpreadMs);
}

/// How early (below 0) or late a player near the beat taps: from `farthestMs` early to as late, spread evenly and never
/// the same twice running.
engine::Milliseconds offTheMarkerBy(int tap, int farthestMs) {
    constexpr int kStrideMs = 73;
    return engine::Milliseconds(tap * kStrideMs % (2 * farthestMs + 1) - farthestMs);
}

/// Taps `off` a marker: before it reaches the target when early, and then lets it pass, so that a marker tapped too
/// early to sound is not tapped again.
void tapOffTheMarker(Playthrough& play, engine::Milliseconds off, const std::function<void()>& tapNow) {
    if (off >= 0ms) {
        waitForMarker(play);
        play->wait(off);
        return tapNow();
    }
    waitUntilMarkerIsAhead(play, -off);
    tapNow();
    play->wait(-off);
    play.waitUntil([&] { return !isMarkerOnTarget(play); });
}

/// The gaps at which a player whose pace varies taps, spread evenly from the shortest to the shortest and the spread,
/// the stride apart, so that no gap comes twice running.
struct GapSpread {
    engine::Milliseconds shortest;
    int spreadMs;
    int strideMs;
};
constexpr GapSpread kVaryingGaps{.shortest = 600ms, .spreadMs = 1901, .strideMs = 677};
constexpr GapSpread kSlowVaryingGaps{.shortest = 2000ms, .spreadMs = 1201, .strideMs = 431};

engine::Milliseconds gapAfter(int tap, const GapSpread& gaps) {
    return gaps.shortest + engine::Milliseconds(tap * gaps.strideMs % gaps.spreadMs);
}

/// 2.5 s and 3.0 s by turns.
engine::Milliseconds gapByTurnsAfter(int tap) {
    return tap % 2 == 0 ? 2500ms : 3000ms;
}

/// A player who taps in bursts: three to eight markers, then a pause of one to three seconds.
struct Burst {
    int markers;
    engine::Milliseconds pause;
};
Burst burst(int number) {
    constexpr int kFewest = 3;
    constexpr int kSpread = 6;
    constexpr engine::Milliseconds kShortestPause = 1000ms;
    constexpr int kPauseSpreadMs = 2001;
    constexpr int kPauseStrideMs = 787;
    return {.markers = kFewest + number * 5 % kSpread,
            .pause = kShortestPause + engine::Milliseconds(number * kPauseStrideMs % kPauseSpreadMs)};
}

/// Whole milliseconds from `shortest` to `longest`, each drawn evenly.
class GapDraws {
public:
    explicit GapDraws(const MixStage& stage) : shortest_(stage.gap), longest_(stage.longestGap), draws_(stage.seed) {}
    engine::Milliseconds next() {
        const auto spread = static_cast<std::uint32_t>((longest_ - shortest_).count());
        return shortest_ + engine::Milliseconds(draws_() % (spread + 1));
    }

private:
    engine::Milliseconds shortest_;
    engine::Milliseconds longest_;
    std::mt19937 draws_;
};

constexpr int kTapsInAQuickBurst = 4;
constexpr engine::Milliseconds kInAQuickBurst = 150ms;

/// The instruments of the owned sound upgrades, all switched on or off in the shop, or one alone on.
engine::Json instrumentSwitches(const MixStage& stage) {
    engine::Json switches = engine::Json::object();
    int number = 0;
    for (const game::TapModelInfo& model : game::TapUpgradablesInfo::info().first(stage.soundUpgrades)) {
        ++number;
        switches[std::string(model.soundName)] =
            stage.onlyInstrument ? *stage.onlyInstrument == number : stage.instruments;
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
    int channel = 0;
    std::filesystem::path path;
    double volume = 1;

    bool operator==(const NotePlay&) const = default;
};

bool isMusic(std::string_view file) {
    return std::ranges::any_of(game::sounds::kRhythmSoundGroup.sounds, [&](const bvkit::NamedSound& sound) {
        const std::span<const bvkit::SoundRecord> records = sound.sound.records();
        return std::ranges::find(records, file, &bvkit::SoundRecord::file) != records.end();
    });
}

/// Taps, and keeps the note that the tap itself starts: the music that reaches the mixer inside the tap. What else
/// the tap sets off, such as a special guest's cry, belongs to the band. With `unheard` the note is silenced as it
/// starts and the room made for it taken back, as a game that made none would leave the band.
void tapAndTakeNote(Playthrough& play, engine::Point place, std::vector<NotePlay>& notes, bool unheard) {
    play->journal().take();
    play->tap(place);
    for (const engine::Json& entry : play->journal().take()) {
        if (entry["kind"] != "sound") continue;
        const std::string file = entry["file"];
        if (!isMusic(file)) continue;
        notes.push_back({.time = engine::Milliseconds(entry["time"]),
                         .file = file,
                         .channel = entry["channel"],
                         .path = play->runtime().files().path(file, engine::Directory::Resources)});
        engine::Mixer& mixer = play->runtime().mixer();
        notes.back().volume = mixer.volume(notes.back().channel);
        if (!unheard) continue;
        mixer.setVolume(notes.back().channel, 0);
        mixer.lead(notes.back().channel, engine::Ducking{});
    }
}

/// What one run of a stage's taps leaves.
struct Run {
    engine::Recording mix;
    std::vector<NotePlay> notes;
    int highestCombo = 1;
    engine::Milliseconds start{};
};

/// Plays the stage, with every note silenced as it starts when `unheard`.
Run playStage(const MixStage& stage, engine::Milliseconds length, bool unheard) {
    Playthrough play = launch(stage);
    play->wait(1s);
    engine::Mixer& mixer = play->runtime().mixer();
    // The band undipped is given the gains that the mastering gave the band as heard.
    if (unheard) mixer.setMastering(std::nullopt);
    play->journal().take();
    Run run{.start = play->runtime().now()};
    mixer.startRecording();
    const auto combo = play.game().library().core().notification.registerListener(
        game::kMultiplierChange, [&run](int multiplier) { run.highestCombo = std::max(run.highestCombo, multiplier); });
    int bursts = 0;
    int leftInBurst = burst(0).markers;
    GapDraws draws(stage);
    for (int tap = 0; play->runtime().now() < run.start + length; ++tap) {
        if (stage.effects) addEffects(play.game(), tap);
        const auto tapNow = [&] { tapAndTakeNote(play, stage.place, run.notes, unheard); };
        switch (stage.tapping) {
            case Tapping::None: play->wait(kBetweenTaps); break;
            case Tapping::TwiceASecond: [[fallthrough]];
            case Tapping::SteadyGaps:
                tapNow();
                play->wait(stage.tapping == Tapping::SteadyGaps ? stage.gap : kBetweenTaps);
                break;
            case Tapping::VaryingGaps:
                tapNow();
                play->wait(gapAfter(tap, kVaryingGaps));
                break;
            case Tapping::SlowVaryingGaps:
                tapNow();
                play->wait(gapAfter(tap, kSlowVaryingGaps));
                break;
            case Tapping::GapsByTurns:
                tapNow();
                play->wait(gapByTurnsAfter(tap));
                break;
            case Tapping::NearTheBeat: tapOffTheMarker(play, offTheMarkerBy(tap, kNearTheBeatMs), tapNow); break;
            case Tapping::CloseToTheBeat: tapOffTheMarker(play, offTheMarkerBy(tap, kCloseToTheBeatMs), tapNow); break;
            case Tapping::EveryFifthThenSixthMarker:
                if (tap % 2 == 1) letMarkerPass(play);
                [[fallthrough]];
            case Tapping::EveryFifthMarker: letMarkerPass(play); [[fallthrough]];
            case Tapping::EveryFourthMarker: letMarkerPass(play); [[fallthrough]];
            case Tapping::EveryThirdMarker: letMarkerPass(play); [[fallthrough]];
            case Tapping::EverySecondMarker: letMarkerPass(play); [[fallthrough]];
            case Tapping::OnTheBeat:
                waitForMarker(play);
                tapNow();
                break;
            case Tapping::InBursts:
                if (leftInBurst-- == 0) {
                    play->wait(burst(bursts).pause);
                    leftInBurst = burst(++bursts).markers - 1;
                }
                waitForMarker(play);
                tapNow();
                break;
            case Tapping::NowAndThen:
                play->wait(pauseBefore(tap));
                waitForMarker(play);
                tapNow();
                break;
            case Tapping::DrawnGaps:
                tapNow();
                play->wait(draws.next());
                break;
            case Tapping::QuickBursts:
                tapNow();
                play->wait((tap + 1) % kTapsInAQuickBurst == 0 ? draws.next() : kInAQuickBurst);
                break;
        }
    }
    if (stage.undipped) play->wait(kUntappedAfterwards);
    run.mix = mixer.stopRecording();
    return run;
}

/// The frames that the mixer has mixed after that many steps.
std::size_t framesAfter(int steps) {
    return static_cast<std::size_t>(
        std::llround(steps * engine::kStep.count() * engine::Recording::kSampleRate / 1000));
}

/// Mixes `notes` on their own, in the same steps as the game's mixer, so that each sounds exactly as in the game's mix:
/// a sound played between two steps sounds from the second on. Adds the frames at which they start to `starts`.
engine::Recording mixAlone(std::span<const NotePlay> notes, engine::Milliseconds start, std::size_t frames,
                           std::vector<std::size_t>* starts = nullptr) {
    engine::Mixer mixer(engine::AudioOutput::Memory);
    std::map<std::string, engine::SoundHandle> sounds;
    mixer.startRecording();
    auto next = notes.begin();
    for (int step = 0; framesAfter(step) < frames; ++step) {
        const engine::Milliseconds now = start + step * engine::kStep;
        for (; next != notes.end() && next->time <= now + engine::kTimeTolerance; ++next) {
            engine::SoundHandle& sound = sounds[next->file];
            if (!sound) sound = mixer.loadSound(next->path);
            mixer.play(sound, {.volume = next->volume});
            if (starts != nullptr) starts->push_back(framesAfter(step));
        }
        mixer.update(engine::kStep);
    }
    engine::Recording mixed = mixer.stopRecording();
    mixed.samples.resize(frames * engine::Recording::kChannels);
    return mixed;
}

/// What the mastering made of `unmastered`, a part of the mix mixed on its own from `from`: as late, and at the same
/// gains, as the whole mix's.
engine::Recording masteredAs(const engine::Recording& whole, engine::Recording unmastered, std::size_t from = 0) {
    if (whole.gains.empty()) return unmastered;
    constexpr std::size_t kLate = engine::Master::kLookaheadFrames * engine::Recording::kChannels;
    std::vector<float>& samples = unmastered.samples;
    samples.insert(samples.begin(), kLate, 0.0F);
    samples.resize(samples.size() - kLate);
    for (std::size_t frame = 0; frame < unmastered.frameCount(); ++frame) {
        const float gain = from + frame < whole.gains.size() ? whole.gains[from + frame] : 0.0F;
        samples[2 * frame] *= gain;
        samples[2 * frame + 1] *= gain;
    }
    return unmastered;
}

std::size_t framesOf(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * engine::Recording::kSampleRate));
}

std::size_t windowFrames() {
    return framesOf(kNoteWindowSeconds);
}

double median(std::vector<double> values) {
    if (values.empty()) return -HUGE_VAL;
    std::ranges::nth_element(values, values.begin() + std::ssize(values) / 2);
    return values[values.size() / 2];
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
    engine::require(
        !stage.onlyInstrument || (*stage.onlyInstrument >= 1 && *stage.onlyInstrument <= stage.soundUpgrades),
        "recordStage: the instrument alone must be one of those owned");
    Run heard = playStage(stage, length, false);
    StageMix result{.mix = std::move(heard.mix), .highestCombo = heard.highestCombo};
    result.notes =
        masteredAs(result.mix, mixAlone(heard.notes, heard.start, result.mix.frameCount(), &result.noteStarts));
    // A note played as the recording ends starts in none of its frames, and is not heard.
    for (std::size_t note = 0; note < result.noteStarts.size(); ++note) {
        if (!result.mix.gains.empty()) result.noteStarts[note] += engine::Master::kLookaheadFrames;
        // Mixed on its own from its start, and read over its window, less the time that the mastering holds it back.
        const std::size_t start = result.noteStarts[note];
        const std::size_t late = result.mix.gains.empty() ? 0 : engine::Master::kLookaheadFrames;
        engine::Recording alone = masteredAs(
            result.mix, mixAlone(std::span(&heard.notes[note], 1), heard.notes[note].time, windowFrames() + late),
            start - late);
        alone.samples.erase(alone.samples.begin(), alone.samples.begin() + 2 * static_cast<std::ptrdiff_t>(late));
        result.eachNote.push_back(std::move(alone));
    }
    if (stage.undipped) {
        Run unheard = playStage(stage, length, true);
        engine::require(unheard.notes == heard.notes && unheard.mix.frameCount() == result.mix.frameCount(),
                        "recordStage: the same taps played differently the second time");
        result.undippedBand = masteredAs(result.mix, std::move(unheard.mix));
    }
    return result;
}

NotesOverBand notesOverBand(const StageMix& mix) {
    const engine::Recording band = mix.band();
    std::vector<double> rises;
    std::vector<double> flatRises;
    for (const Weighting weighting : {Weighting::K, Weighting::Flat}) {
        const std::vector<double> backing = loudnessFrom(soundOf(band), mix.noteStarts, kNoteWindowSeconds, weighting);
        for (std::size_t note = 0; note < backing.size(); ++note) {
            const std::size_t from = 0;
            const double alone =
                loudnessFrom(soundOf(mix.eachNote[note]), std::span(&from, 1), kNoteWindowSeconds, weighting).front();
            (weighting == Weighting::K ? rises : flatRises).push_back(alone - backing[note]);
        }
    }
    return {.median = median(rises),
            .lowest = rises.empty() ? -HUGE_VAL : std::ranges::min(rises),
            .flatMedian = median(flatRises)};
}

BandSwing bandSwing(const StageMix& mix) {
    engine::require(mix.undippedBand.has_value(), "bandSwing: the stage was recorded without the band undipped");
    const engine::Recording band = mix.band();
    const std::vector<double> heard = loudnessOverTime(soundOf(band), kSwingMeterSeconds, kSwingStepSeconds);
    const std::vector<double> undipped =
        loudnessOverTime(soundOf(*mix.undippedBand), kSwingMeterSeconds, kSwingStepSeconds);
    const std::size_t step = framesOf(kSwingStepSeconds);
    const std::size_t window = framesOf(kSwingMeterSeconds);

    BandSwing swing;
    std::vector<double> swings;
    for (std::size_t note = 0; note + 1 < mix.noteStarts.size(); ++note) {
        double lowest = HUGE_VAL;
        double highest = -HUGE_VAL;
        // The band comes back when it rises to full level after being further down; a note's own dip falls.
        bool recovers = false;
        for (std::size_t reading = (mix.noteStarts[note] + step - 1) / step;
             reading < heard.size() && reading * step + window <= mix.noteStarts[note + 1]; ++reading) {
            if (undipped[reading] <= kSilentLoudness) continue;
            const double level = heard[reading] - undipped[reading];
            recovers = recovers || (level > kFullLevelDb && lowest <= kFullLevelDb);
            lowest = std::min(lowest, level);
            highest = std::max(highest, level);
        }
        if (highest < lowest) continue;
        swings.push_back(highest - lowest);
        const bool pause = mix.noteStarts[note + 1] - mix.noteStarts[note] > framesOf(kLongestPaceSeconds);
        // A band dipped by less than that half decibel is as good as undipped, and does not come back.
        if (recovers) ++(pause ? swing.recoveriesInPauses : swing.fullRecoveries);
        if (!pause && highest - lowest >= kRiseDb) ++swing.rises;
    }
    swing.median = std::max(median(swings), 0.0);
    swing.highest = swings.empty() ? 0 : std::ranges::max(swings);
    const std::size_t last = band.frameCount() - std::min(band.frameCount(), framesOf(kAfterStoppingSeconds));
    swing.afterStopping = loudnessFrom(soundOf(band), std::span(&last, 1), kAfterStoppingSeconds).front() -
                          loudnessFrom(soundOf(*mix.undippedBand), std::span(&last, 1), kAfterStoppingSeconds).front();
    return swing;
}

Sound soundOf(const engine::Recording& recording) {
    return {.samples = recording.samples,
            .channels = engine::Recording::kChannels,
            .sampleRate = engine::Recording::kSampleRate};
}

}  // namespace support
