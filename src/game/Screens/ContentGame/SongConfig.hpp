/// A song file: the line that the player taps, and the lines that accompany it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/Vocabulary.hpp"

namespace game {

/// One entry for each beat: a note from 1, or 0 for a rest.
using Ticks = std::vector<int>;

struct BackgroundLine {
    /// The sound upgrade that switches it on; a number that names none stands for "always".
    int tapUpgradable = 0;
    std::string soundName;
    Ticks ticks;
};

struct SongConfig {
    /// Nothing for a record without a tempo or a player's line.
    static std::optional<SongConfig> from(const Json& record);

    Milliseconds beatDuration() const { return Milliseconds(1000 / bps); }

    double bps = 1;
    Ticks playerTrack;
    std::vector<BackgroundLine> bgTracks;
};

}  // namespace game
