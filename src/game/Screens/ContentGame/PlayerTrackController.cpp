#include "game/Screens/ContentGame/PlayerTrackController.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <ranges>
#include <utility>
#include <vector>

#include "bvkit/BVAudio/BVAudio.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Random.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/ContentGame/RhythmBar.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {
namespace {

/// The share of a beat by which a tap may be early or late.
constexpr double kTolerance = 0.6;

/// The band and the effects dip under the player's note, down within the step in which it starts so that the band's
/// beat on the same tick is dipped too, and every tap is heard over them.
constexpr Milliseconds kAttack = 15ms;
/// The dip holds through the gaps at which the player taps, in time or not, so that the band sits still under a steady
/// pace rather than pumping at every note: as long as the longest of their last few gaps and a share more, for a tap a
/// little late or early; at least 600 ms, as long as the gaps within a song's phrase. A gap longer than
/// `kLongestPace` is a pause, not a pace: it counts as the longest pace, and the dip holds no longer than that. A slow
/// player keeps 2.5 s (every fifth marker of the first songs) or 3 s (every sixth) and strays to 3.2 s now and then;
/// the longest pace lies past that, short of every seventh marker (3.5 s), between whole numbers of ticks at every
/// tempo of the songs (fourteen at 4.2 ticks a second are 3.33 s, fifteen at 4.4 are 3.41 s) and between two steps, so
/// that no pace that a player keeps is read now as a pace and now as a pause. A pause that was forgotten let the band
/// back 1.4 s into every idle gap of a player who tapped bursts of four with 3 to 4 s between them, whenever the gap
/// before was a pause: a swell of 4 to 6 dB. A tap that misses its note keeps the pace too, and holds the dip again
/// from where it is, so that a steady tapper off the beat is not let go between the notes that sound.
constexpr Milliseconds kLongestPace = 3370ms;
constexpr Milliseconds kShortestHold = 600ms;
constexpr double kHoldPerGap = 1.3;
constexpr std::size_t kGapsKept = 4;
/// Gaps are kept for as long as a burst of taps and the pause after it last together, so that a burst of eight
/// markers does not push the pause before it out of the pace, and the band out of the hold. Until the player has
/// tapped for that long, their pace is not known, and the dip holds for the longest: a first burst of quick taps let
/// the band back in the pause after it.
constexpr Milliseconds kPaceMemory = 8000ms;
/// The band comes back over 800 ms, so that it is back within 5 s of the last tap, without a click.
constexpr Milliseconds kRelease = 800ms;

/// The dip keeps the note over the band, and nothing else: the mix's loudness is the mastering's. Notes that come
/// densely (a median gap of 0.4 s or less) fill the mix: they play `kNoteLiftDb` under their files' level over a band
/// 6.5 dB down. Sparse ones (0.9 s or more) stand alone: they play at their files' level over a band 4 dB down, so
/// that the faintest instruments alone stand 2 dB over the fullest band. Between the two, both follow the pace, by at
/// most a fifth of the way at each note, so that a pace that wavers, as a song's notes come unevenly, does not move
/// the band.
constexpr Milliseconds kDensePace = 400ms;
constexpr Milliseconds kSparsePace = 900ms;
constexpr double kSparsenessStep = 0.2;
constexpr double kDenseDepthDb = -6.5;
constexpr double kSparseDepthDb = -4;

/// How sparse notes at that pace are: 0 at the dense pace and below, 1 at the sparse pace and beyond.
double sparsenessOf(Milliseconds pace) {
    return std::clamp((pace - kDensePace) / (kSparsePace - kDensePace), 0.0, 1.0);
}

}  // namespace

PlayerTrackController::PlayerTrackController(GameContext& game, RhythmBar& rhythmBar,
                                             const bvkit::BVChronometer& chronometer, PlayerTrackCallbacks callbacks)
    : BVGameObject(game.core),
      game_(game),
      rhythmBar_(rhythmBar),
      callbacks_(std::move(callbacks)),
      beats_(chronometer) {
    gameObject_insert(rhythmBar);
}

void PlayerTrackController::onStart() {
    if (!songs_.empty()) beginOnTheBeat();
    listen<bvkit::ChronometerEvent>([this](const bvkit::ChronometerEvent&) { onClock(); });
}

void PlayerTrackController::beginOnTheBeat() {
    const Milliseconds beat = songs_.front().beatDuration;
    beats_.restartAt(beats_.now() - (beat - kTolerance * beat));
}

void PlayerTrackController::addSong(const SongConfig& song) {
    songs_.push_back({Track(std::string(selectSoundName()), song.playerTrack), song.beatDuration()});
    if (songs_.size() == 1) beginOnTheBeat();
    rhythmBar_.addTrack(songs_.back().track, song.beatDuration());
}

void PlayerTrackController::validate() {
    if (songs_.empty()) return;
    taps_.follow(beats_.now());
    auto& [track, beat] = songs_.front();
    track.goToNextPlayableNote();
    const Milliseconds closes = beats_.timeOf(track.head(), beat);
    const bool inWindow = beats_.now() >= closes - 2 * kTolerance * beat && beats_.now() < closes;
    if (track.getCurrentNote() == 0 || !inWindow) {
        // A player who keeps their pace and misses a note goes on hearing the band where their notes held it.
        game_.audio.keepRoom();
        return engine::call(callbacks_.onMiss);
    }

    const RoomForTheNote room = roomForTheNote();
    if (const std::optional<int> channel = track.play(game_.audio, room.noteVolume)) {
        game_.audio.makeRoomFor(*channel, room.dip);
    }
    notify(kAchievementEvent, "Beats", 1);
    notify(kTutorialMusicEvent);
    leaveNote();
    rhythmBar_.removeMarker(true);
    engine::call(callbacks_.onHit);
}

PlayerTrackController::RoomForTheNote PlayerTrackController::roomForTheNote() {
    notes_.follow(beats_.now());
    const Milliseconds hold = std::clamp(kHoldPerGap * taps_.longest(), kShortestHold, kLongestPace);
    const std::optional<Milliseconds> pace = notes_.median() ? notes_.median() : taps_.median();
    const double sparseness = pace ? sparsenessOf(*pace) : 1;
    sparseness_ += std::clamp(sparseness - sparseness_, -kSparsenessStep, kSparsenessStep);
    const double depthDb = std::lerp(kDenseDepthDb, kSparseDepthDb, sparseness_);
    const double noteDb = std::lerp(-sounds::kNoteLiftDb, 0.0, sparseness_);
    return {.dip = {.depth = engine::volumeOf(depthDb), .attack = kAttack, .hold = hold, .release = kRelease},
            .noteVolume = engine::volumeOf(noteDb)};
}

void PlayerTrackController::Pace::follow(Milliseconds now) {
    if (!first_) first_ = now;
    const std::optional<Milliseconds> last = std::exchange(last_, now);
    if (!last) return;
    gaps_.push_back({now, std::min(now - *last, kLongestPace)});
    while (gaps_.size() > kGapsKept && gaps_.front().first < now - kPaceMemory) {
        gaps_.pop_front();
    }
}

Milliseconds PlayerTrackController::Pace::longest() const {
    if (gaps_.empty() || *last_ - *first_ < kPaceMemory) return kLongestPace;
    return std::ranges::max(gaps_ | std::views::values);
}

std::optional<Milliseconds> PlayerTrackController::Pace::median() const {
    if (gaps_.empty()) return std::nullopt;
    std::vector<Milliseconds> gaps;
    std::ranges::copy(gaps_ | std::views::values, std::back_inserter(gaps));
    std::ranges::nth_element(gaps, gaps.begin() + std::ssize(gaps) / 2);
    return gaps[gaps.size() / 2];
}

Milliseconds PlayerTrackController::remainingTime() const {
    Milliseconds time{};
    for (const auto& [track, beat] : songs_) {
        time += (track.getLength() - track.head() + 1) * beat;
    }
    return time;
}

void PlayerTrackController::onClock() {
    if (songs_.empty() || !beats_.step(songs_.front().beatDuration)) return;
    Track& track = songs_.front().track;
    track.goToNextPlayableNote();
    // Only the last tick can still be a rest here. A last note is judged like any other.
    if (track.getCurrentNote() == 0) return goToNextSong();
    if (beats_.count() < track.head()) return;
    rhythmBar_.removeMarker(false);
    engine::call(callbacks_.onMiss);
    leaveNote();
}

void PlayerTrackController::leaveNote() {
    Track& track = songs_.front().track;
    if (track.isLastNote()) return goToNextSong();
    track.stepForward();
}

void PlayerTrackController::goToNextSong() {
    const Milliseconds lastTick = beats_.timeOf(songs_.front().track.getLength() - 1, songs_.front().beatDuration);
    songs_.pop_front();
    if (songs_.empty()) engine::call(callbacks_.newSong);
    if (!songs_.empty()) beats_.restartAt(lastTick + songs_.front().beatDuration);
}

std::string_view PlayerTrackController::selectSoundName() {
    const TapUpgradablesManager& tap = game_.economy.tap;
    std::vector<std::string_view> instruments;
    for (int model = 1, best = tap.getBestPurchasedModel().model; model <= best; ++model) {
        if (tap.getEnableInstrument(model) == true)
            instruments.push_back(tap.getTapUpgradablesForModel(model)->soundName);
    }
    if (instruments.empty()) return TapUpgradablesManager::defaultSound;
    if (instruments.size() == 1) return instruments.front();
    std::erase(instruments, lastSound_);
    return lastSound_ = core().runtime.random().pick(instruments);
}

}  // namespace game
