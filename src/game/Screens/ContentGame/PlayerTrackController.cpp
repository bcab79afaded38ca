#include "game/Screens/ContentGame/PlayerTrackController.hpp"

#include <algorithm>
#include <cmath>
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
constexpr Milliseconds kRelease = 800ms;
/// The dip holds through the gaps that the player keeps between their notes, so that the band sits still under a steady
/// pace rather than pumping at every note, and comes back once they pause for longer than that pace: as long as the
/// longest of their last few gaps and a share more, for a tap a little late or early; at least 600 ms, as long as the
/// gaps within a song's phrase, and at most 2 s, so that the band is back within 3 s of the last tap. A longer gap is a
/// pause, not a pace. Before the player has kept a pace, a note holds the band down for 1.2 s, so that it is not yet
/// back when a second note follows a slow first gap. While nobody taps, nothing moves. A fixed hold of 600 ms, enough
/// for every marker on the beat, swung the band by 3.3 dB tapping every second marker and by the whole dip, 6 dB, at
/// every note tapping every third.
constexpr Milliseconds kHoldWithoutPace = 1200ms;
constexpr Milliseconds kShortestHold = 600ms;
constexpr Milliseconds kLongestHold = 2000ms;
constexpr double kHoldPerGap = 1.3;
constexpr std::size_t kGapsKept = 4;
/// The mix keeps its loudness at any pace. Notes that come densely (a median gap of 0.4 s or less) fill the mix: they
/// play `kNoteLiftDb` under their files' level over a band 6 dB down. Sparse ones (0.9 s or more, or one now and then)
/// leave the band to carry the mix, held still for the whole gap: they play at their files' level over a band only
/// 3.5 dB down. Between the two, both follow the pace, by at most a fifth of the way (half a decibel of the band) at
/// each note, so that a pace that wavers, as a song's notes come unevenly, does not move the band. With the band held
/// 6 dB down under every pace, a minute of sparse tapping measured -19.3 to -20.9 LUFS against -17.7 on every marker.
constexpr Milliseconds kDensePace = 400ms;
constexpr Milliseconds kSparsePace = 900ms;
constexpr double kSparsenessStep = 0.2;
constexpr double kDenseDepthDb = -6;
constexpr double kSparseDepthDb = -3.5;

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
    const Milliseconds now = beats_.now();
    if (lastNote_ && now - *lastNote_ > kLongestHold) gaps_.clear();
    if (lastNote_ && now - *lastNote_ <= kLongestHold) gaps_.push_back(now - *lastNote_);
    if (gaps_.size() > kGapsKept) gaps_.pop_front();
    lastNote_ = now;

    Milliseconds hold = kHoldWithoutPace;
    double sparseness = 1;
    if (!gaps_.empty()) {
        std::vector<Milliseconds> pace(gaps_.begin(), gaps_.end());
        hold = std::clamp(kHoldPerGap * std::ranges::max(pace), kShortestHold, kLongestHold);
        std::ranges::nth_element(pace, pace.begin() + std::ssize(pace) / 2);
        const Milliseconds median = pace[pace.size() / 2];
        sparseness = std::clamp((median - kDensePace) / (kSparsePace - kDensePace), 0.0, 1.0);
    }
    sparseness_ += std::clamp(sparseness - sparseness_, -kSparsenessStep, kSparsenessStep);
    return {.dip = {.depth = engine::volumeOf(std::lerp(kDenseDepthDb, kSparseDepthDb, sparseness_)),
                    .attack = kAttack,
                    .hold = hold,
                    .release = kRelease},
            .noteVolume = engine::volumeOf(std::lerp(-sounds::kNoteLiftDb, 0.0, sparseness_))};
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
