#include "game/Screens/ContentGame/BGTrackController.hpp"

#include <algorithm>

#include "game/Managers/Economy.hpp"

namespace game {

BGTrackController::BGTrackController(GameContext& game, const bvkit::BVChronometer& chronometer)
    : BVGameObject(game.core), game_(game), beats_(chronometer) {}

void BGTrackController::addSong(const SongConfig& song) {
    std::vector<Track> tracks;
    for (const BackgroundLine& line : song.bgTracks) {
        const auto model = game_.economy.tap.getTapUpgradablesForModel(line.tapUpgradable);
        if (!model || model->quantity > 0) tracks.emplace_back(line.soundName, line.ticks);
    }
    // A song without accompaniment still takes its time, so that the next one starts with the player's.
    if (tracks.empty()) tracks.emplace_back("", Ticks(song.playerTrack.size()));
    songs_.push_back({std::move(tracks), song.beatDuration()});
}

void BGTrackController::onStart() {
    beats_.restartAt(beats_.now());
    if (!songs_.empty()) playTick();
    listen<bvkit::ChronometerEvent>([this](const bvkit::ChronometerEvent&) {
        if (!songs_.empty() && beats_.step(songs_.front().beatDuration)) playTick();
    });
}

void BGTrackController::playTick() {
    auto& [tracks, beat] = songs_.front();
    const bool ends = std::ranges::any_of(tracks, &Track::isLastNote);
    for (Track& track : tracks) {
        track.play(game_.audio);
        track.stepForward();
    }
    if (!ends) return;
    beats_.restartAt(beats_.timeOf(beats_.count(), beat));
    songs_.pop_front();
}

}  // namespace game
