#include "game/Screens/ContentGame/PlayerTrackController.hpp"

#include "bvkit/BVAudio/BVAudio.hpp"
#include "engine/core/Random.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/ContentGame/RhythmBar.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {
namespace {

/// The share of a beat by which a tap may be early or late.
constexpr double kTolerance = 0.6;

/// The band and the effects dip by 6 dB under the player's note, down within the step in which it starts so that the
/// band's beat on the same tick is dipped too, and every tap is heard over them. The dip holds longer than the gaps
/// between the notes of a song (at most 0.47 s), so that a player who taps steadily hears a band that sits still rather
/// than one that pumps at every note, and comes back slowly once the player pauses. While nobody taps, nothing moves.
constexpr engine::Ducking kRoomForTheNote{.depth = 0.5, .attack = 15ms, .hold = 600ms, .release = 800ms};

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
    if (track.getCurrentNote() == 0 || !inWindow) return engine::call(callbacks_.onMiss);

    if (const std::optional<int> channel = track.play(game_.audio)) game_.audio.makeRoomFor(*channel, kRoomForTheNote);
    notify(kAchievementEvent, "Beats", 1);
    notify(kTutorialMusicEvent);
    leaveNote();
    rhythmBar_.removeMarker(true);
    engine::call(callbacks_.onHit);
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
