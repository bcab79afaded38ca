#include "game/Screens/ContentGame/BGTrackController.hpp"

#include <algorithm>

#include "engine/audio/Mixer.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Managers/Economy.hpp"

namespace game {

BGTrackController::BGTrackController(GameContext& game, const bvkit::BVChronometer& chronometer)
    : BVGameObject(game.core), game_(game), beats_(chronometer) {}

void BGTrackController::addSong(const SongConfig& song) {
    std::vector<Line> lines;
    for (const BackgroundLine& line : song.bgTracks) {
        const auto model = game_.economy.tap.getTapUpgradablesForModel(line.tapUpgradable);
        if (model && model->quantity == 0) continue;
        // The line of an upgrade's own instrument plays the player's note files, which are mastered to stand out.
        const bool instrument = model && model->soundName == line.soundName;
        lines.push_back({Track(line.soundName, line.ticks), instrument ? engine::volumeOf(-sounds::kNoteLiftDb) : 1.0});
    }
    // A song without accompaniment still takes its time, so that the next one starts with the player's.
    if (lines.empty()) lines.push_back({Track("", Ticks(song.playerTrack.size()))});
    songs_.push_back({std::move(lines), song.beatDuration()});
}

void BGTrackController::onStart() {
    beats_.restartAt(beats_.now());
    if (!songs_.empty()) playTick();
    listen<bvkit::ChronometerEvent>([this](const bvkit::ChronometerEvent&) {
        if (!songs_.empty() && beats_.step(songs_.front().beatDuration)) playTick();
    });
}

void BGTrackController::playTick() {
    auto& [lines, beat] = songs_.front();
    const bool ends = std::ranges::any_of(lines, [](const Line& line) { return line.track.isLastNote(); });
    for (auto& [track, volume] : lines) {
        track.play(game_.audio, volume);
        track.stepForward();
    }
    if (!ends) return;
    beats_.restartAt(beats_.timeOf(beats_.count(), beat));
    songs_.pop_front();
}

}  // namespace game
