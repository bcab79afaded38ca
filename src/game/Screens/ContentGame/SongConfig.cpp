/*
 * Turns a JSON record into a song, dropping accompanying lines without ticks and refusing a record
 * that could not be played.
 */
#include "game/Screens/ContentGame/SongConfig.hpp"

#include <nlohmann/json.hpp>

namespace game {
namespace {

int wholeNumber(const Json& value) {
    // A fraction, a text or a null gives 0.
    return value.is_number_integer() ? value.get<int>() : 0;
}

Ticks ticksOf(const Json& line) {
    Ticks ticks;
    for (const Json& tick : engine::member(line, "ticks")) {
        // A negative or unreadable entry becomes a rest instead of being left out, so the later
        // notes keep their beats.
        ticks.push_back(std::max(0, wholeNumber(tick)));
    }
    return ticks;
}

}  // namespace

std::optional<SongConfig> SongConfig::from(const Json& record) {
    SongConfig song{.bps = engine::numberAt(record, "bps").value_or(0),
                    .playerTrack = ticksOf(engine::member(record, "playerTrack"))};
    // `beatDuration` divides by the tempo, so zero must not get through.
    if (song.bps <= 0 || song.playerTrack.empty()) return std::nullopt;
    for (const Json& entry : engine::member(record, "bgTracks")) {
        BackgroundLine line{.tapUpgradable = wholeNumber(engine::member(entry, "tapUpgradable")),
                            .soundName = engine::textAt(entry, "soundName").value_or(""),
                            .ticks = ticksOf(entry)};
        if (!line.ticks.empty()) song.bgTracks.push_back(std::move(line));
    }
    return song;
}

}  // namespace game
