/*
 * Holds the song files to the rules of the game and mixes them with the baked sounds to look for
 * clipping. A line is a list of ticks, where 0 is a rest and other numbers are notes to be found
 * by noteFile. The Song tests run once for each song; the Songs tests compare songs with each
 * other and with the list of instruments.
 */
#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Listening.hpp"
#include "bake/Files.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "support/Folders.hpp"

namespace bake::listening {
namespace {

using Json = nlohmann::json;
using Ticks = std::vector<int>;

// Song 0 stands alone and the other 24 form six bands of four; a new count has to keep that shape,
// or the last band reads past the end.
constexpr int kSongCount = 25;
constexpr int kSongsPerBand = 4;

Json readSong(int number) {
    return Json::parse(readFile(support::resourceDirectory() / fmt::format("Songs/Song{}.json", number)));
}

Ticks melodyOf(const Json& song) {
    return song.at("playerTrack").at("ticks");
}

double tapsPerSecond(const Json& song) {
    const Ticks melody = melodyOf(song);
    const auto notes = static_cast<double>(std::ssize(melody) - std::ranges::count(melody, 0));
    // The share of ticks that hold a note, times the ticks per second: 6 notes in 8 ticks at 4 per
    // second make 3 taps per second.
    return notes / static_cast<double>(melody.size()) * song.at("bps").get<double>();
}

std::multiset<int> upgradesOf(const Json& song) {
    // A multiset, so that two lines with the same number stay two and the test for exactly one
    // line with 0 can fail.
    std::multiset<int> upgrades;
    for (const Json& line : song.at("bgTracks")) {
        upgrades.insert(line.at("tapUpgradable").get<int>());
    }
    return upgrades;
}

/// Throws when a note has no sound.
void playLine(Channels& mix, std::string_view instrument, const Ticks& ticks, double bps, float gain = 1) {
    // Each note is read from disk once per call, however often the line repeats it.
    std::map<int, Channels> notes;
    for (std::size_t tick = 0; tick < ticks.size(); ++tick) {
        const int note = ticks[tick];
        if (note == 0) continue;
        if (!notes.contains(note)) notes[note] = readAsPlayed(noteFile(instrument, note));
        // Ticks turn into sample positions by time: tick 3 at 4 ticks per second starts at 0.75 s.
        // Each is worked out from zero, so rounding does not add up over a song.
        const auto start = static_cast<std::size_t>(static_cast<double>(tick) * kSampleRate / bps);
        for (std::size_t side = 0; side < mix.size(); ++side) {
            mixInto(mix[side], notes[note][side], start, gain);
        }
    }
}

class Song : public testing::TestWithParam<int> {
protected:
    // The order of these members matters: the two below are initialised from this one.
    const Json song_ = readSong(GetParam());
    const Ticks melody_ = melodyOf(song_);
    const double bps_ = song_.at("bps");
};

TEST_P(Song, KeepsTheRulesOfTheTracks) {
    EXPECT_EQ(melody_.back(), 0) << "a last note could not be judged";
    // Up to three rests in a row are allowed; the fourth fails.
    EXPECT_TRUE(std::ranges::search_n(melody_, 4, 0).empty()) << "a long rest";
    EXPECT_GT(static_cast<double>(melody_.size()) / bps_, 2.5) << "the next song is queued 2.5 s ahead";
    EXPECT_TRUE(bps_ >= 4 && bps_ <= 5) << "tempos stay close, and within reach of one finger";
    EXPECT_EQ(upgradesOf(song_).count(0), 1) << "one line always sounds";
    for (const Json& line : song_.at("bgTracks")) {
        EXPECT_EQ(line.at("ticks").size(), melody_.size()) << line.at("soundName");
    }

    Ticks notes = melody_;
    // Without the rests, the last element is the last note that sounds.
    std::erase(notes, 0);
    EXPECT_TRUE(notes.back() == 1 || notes.back() == 8 || notes.back() == 6) << "the tune comes home to C or A";
}

TEST_P(Song, HasEveryNoteAndDoesNotClipWithTheWholeBand) {
    Channels band(2);
    for (const Json& line : song_.at("bgTracks")) {
        const auto name = line.at("soundName").get<std::string>();
        // The band plays the lines of the player's instruments under the level at which their files are mastered.
        const bool instrument = std::ranges::find(kInstruments, name) != kInstruments.end();
        playLine(band, name, line.at("ticks"), bps_,
                 instrument ? static_cast<float>(toGain(-game::sounds::kNoteLiftDb)) : 1.0F);
    }
    for (const auto instrument : kInstruments) {
        // Each instrument starts from a fresh copy of the band, so the player's lines do not pile
        // up on each other.
        Channels mix = band;
        playLine(mix, instrument, melody_, bps_);
        // Every line's notes and the player's, at their loudest, fall on the same sample here, which the game comes
        // close to with a player on the beat: the worst case, as the speakers get it.
        EXPECT_LT(peakOf(mix), 1) << instrument;
    }
}

INSTANTIATE_TEST_SUITE_P(All, Song, testing::Range(0, kSongCount));

TEST(Songs, EachComboBandIsDenserThanTheOneBelow) {
    double densestBelow = tapsPerSecond(readSong(0));
    for (int first = 1; first < kSongCount; first += kSongsPerBand) {
        std::vector<double> band;
        for (int number = first; number < first + kSongsPerBand; ++number) {
            band.push_back(tapsPerSecond(readSong(number)));
        }
        // The sparsest song of a band must beat the densest of the band before, so the bands may
        // not even touch. Order within a band is free.
        EXPECT_GT(std::ranges::min(band), densestBelow) << "from Song" << first;
        densestBelow = std::ranges::max(band);
    }
}

TEST(Songs, EverySoundUpgradeBringsALineAndTheFirstIsHeardAtOnce) {
    std::multiset<int> heard;
    for (int number = 0; number < kSongCount; ++number) {
        heard.merge(upgradesOf(readSong(number)));
    }
    // Starts at 1 because lines with 0 belong to no upgrade and sound from the beginning.
    for (int upgrade = 1; upgrade < std::ssize(kInstruments); ++upgrade) {
        EXPECT_TRUE(heard.contains(upgrade)) << upgrade;
    }
    // The set is sorted, so its last element is the highest number in use, which must still be an
    // index into the instruments.
    EXPECT_LT(*heard.rbegin(), std::ssize(kInstruments));
    EXPECT_TRUE(upgradesOf(readSong(0)).contains(1));
}

}  // namespace
}  // namespace bake::listening
