/// Plays the accompaniment of the queued songs beat by beat, with a line for each sound upgrade that is owned.
#pragma once

#include <deque>
#include <vector>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "game/Screens/ContentGame/BeatCounter.hpp"
#include "game/Screens/ContentGame/Track.hpp"
#include "game/Screens/GameContext.hpp"

namespace game {

class BGTrackController final : public bvkit::BVGameObject {
public:
    BGTrackController(GameContext& game, const bvkit::BVChronometer& chronometer);

    /// With the lines that are owned now.
    void addSong(const SongConfig& song);

private:
    struct Line {
        Track track;
        double volume = 1;
    };
    struct Song {
        std::vector<Line> lines;
        Milliseconds beatDuration;
    };

    void onStart() override;
    void playTick();

    GameContext& game_;
    std::deque<Song> songs_;
    BeatCounter beats_;
};

}  // namespace game
