/*
 * Measures the finished sound files for level, pitch, stereo placement and loop seams, then bakes
 * small tables of its own to test the baker. The measurements read files through the helpers of
 * Listening and compare loudness, peaks or energy at chosen frequencies with limits in decibels or
 * cents. The SoundTables tests write a table, run its jobs and look at the count, the sound or the
 * error.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Listening.hpp"
#include "bake/Files.hpp"
#include "bake/sound/SoundJobs.hpp"
#include "support/Folders.hpp"
#include "support/Loudness.hpp"

namespace bake::listening {
namespace {

using namespace std::chrono_literals;

bool isLoop(const Path& file) {
    return file.stem().string().find("Loop") != std::string::npos;
}

// Goertzel's algorithm: a two-step recurrence tuned to one frequency, which costs far less than a
// whole spectrum. The result grows with the number of samples, so compare values from equally long
// input.
double energyAt(const Samples& samples, double hertz) {
    const std::complex<double> turn = std::polar(1.0, 2 * std::numbers::pi * hertz / kSampleRate);
    double before = 0;
    double last = 0;
    const double coefficient = 2 * turn.real();
    for (const float sample : samples) {
        const double next = sample + coefficient * last - before;
        before = last;
        last = next;
    }
    return std::norm(last - turn * before);
}

/// How far the strongest pitch within a semitone and a half lies from the note, over all the octaves in use.
int centsOff(Samples samples, int note) {
    // Semitones above C for notes 1 to 8, a major scale up to the next C. Note 6 lies 9 semitones
    // up, so in the lowest octave it is looked for around 65.406 * 2^(9/12) = 110 Hz.
    constexpr std::array kSemitones{0, 2, 4, 5, 7, 9, 11, 12};
    constexpr double kLowestC = 65.406;
    // Brings each sound to the same quarter of a second; a shorter one is filled up with zeros.
    samples.resize(toFrames(250ms));
    amplify(samples, {{0, 1, 0}, samples.size()});
    int best = 0;
    double most = 0;
    // Steps are 10 cents far out and 2 cents near the note: -150, -140 and so on to -20, then -18
    // up to 22, then 32 up to 142.
    for (int cents = -150; cents <= 150; cents += std::abs(cents) > 20 ? 10 : 2) {
        double energy = 0;
        for (int octave = 0; octave <= 4; ++octave) {
            // Five octaves are added up for each candidate, so the caller need not know in which
            // octave an instrument plays.
            energy += energyAt(samples, kLowestC * std::exp2(octave + kSemitones.at(note - 1) / 12.0 + cents / 1200.0));
        }
        if (energy > most) std::tie(most, best) = std::pair(energy, cents);
    }
    return best;
}

TEST(BakedSounds, AreAudibleUnclippedPromptAndEndInSilence) {
    const auto files = filesBelow(soundsFolder());
    // The 120 are the player's fifteen instruments with eight notes each. A sound added or dropped
    // has to change this sum.
    EXPECT_EQ(files.size(), 120 + 24 + 29);
    for (const Path& file : files) {
        SCOPED_TRACE(file);
        const Samples samples = readSound(file);
        const float peak = peakOf(samples);
        EXPECT_GT(loudnessOf(samples), toGain(-42));
        EXPECT_LT(peak, toGain(-3));
        // A loop runs on from its end into its start, so neither a prompt start nor a silent end
        // is asked of it.
        if (isLoop(file)) continue;
        // The first 5 ms must reach 8 % of the peak, or the sound would seem to lag behind the
        // tap.
        EXPECT_GT(peakOf(Samples(samples.begin(), samples.begin() + toFrames(5ms))), 0.08 * peak);
        EXPECT_LT(peakOf(Samples(samples.end() - toFrames(1ms), samples.end())), toGain(-60));
    }
}

TEST(BakedSounds, NotesAreInTune) {
    std::vector<std::string_view> pitched{"Synthbass", "SynthA"};
    pitched.insert(pitched.end(), kInstruments.begin(), kInstruments.end());
    for (const auto instrument : pitched) {
        for (int note = 1; note <= 8; ++note) {
            if (instrument == "Synthbass" && note == 7) continue;
            // The search moves in steps of 2 cents here, so the largest deviation that passes is
            // 8.
            EXPECT_LT(std::abs(centsOff(readSound(noteFile(instrument, note)), note)), 10) << instrument << note;
        }
    }
}

// As a player hears a tap's note: its loudness on the meter over the 200 ms from its start, which the bass and the
// highs reach alike.
TEST(BakedSounds, InstrumentsAreWithinSixDecibelsOfEachOther) {
    constexpr std::array<std::size_t, 1> kFromTheStart{0};
    std::vector<double> levels;
    for (const Path& file : filesBelow(soundsFolder() / "Rhythm/Player")) {
        const Channels played = readAsPlayed(file);
        Samples frames;
        for (std::size_t frame = 0; frame < played[0].size(); ++frame) {
            // Left and right alternate, frame by frame, because the meter takes one interleaved
            // buffer.
            frames.insert(frames.end(), {played[0][frame], played[1][frame]});
        }
        levels.push_back(support::loudnessFrom({.samples = frames}, kFromTheStart, 0.2).front());
    }
    ASSERT_EQ(levels.size(), 120);
    EXPECT_LT(std::ranges::max(levels) - std::ranges::min(levels), 6);
}

/// How far below the middle of a stereo pair its sides lie, in decibels; a mono file has no sides at all.
double sidesBelowMiddle(const Channels& channels) {
    if (channels.size() == 1) return HUGE_VAL;
    Samples middle(channels[0].size());
    Samples sides(channels[0].size());
    for (std::size_t frame = 0; frame < middle.size(); ++frame) {
        middle[frame] = channels[0][frame] + channels[1][frame];
        sides[frame] = channels[0][frame] - channels[1][frame];
    }
    // With a right channel at half the left, the middle is 1.5 and the sides are 0.5, a ratio of 3
    // or about 9.5 dB.
    return 20 * std::log10(loudnessOf(middle) / loudnessOf(sides));
}

TEST(BakedSounds, TheBandIsPlacedInStereoAroundBassAndKickInTheMiddle) {
    for (const auto instrument : {"Synthbass", "ColossalSub", "DubstepWizard"}) {
        EXPECT_EQ(readChannels(noteFile(instrument, 1)).size(), 1) << instrument;
    }
    EXPECT_EQ(readChannels(noteFile("Drums", 1)).size(), 1) << "the kick";
    int placed = 0;
    for (const auto instrument : kInstruments) {
        const double sides = sidesBelowMiddle(readChannels(noteFile(instrument, 5)));
        // Mono files are skipped but not forgotten: the count below fails if any instrument
        // besides the two bass ones turns mono.
        if (sides == HUGE_VAL) continue;
        ++placed;
        // Apart enough to be heard as a place; not so far that the sound thins out on one speaker.
        EXPECT_GT(sides, 3) << instrument;
        EXPECT_LT(sides, 25) << instrument;
    }
    EXPECT_EQ(placed, std::ssize(kInstruments) - 2) << "all but the two bass instruments";
    EXPECT_LT(sidesBelowMiddle(readChannels(noteFile("SynthA", 1))), 25);
    EXPECT_LT(sidesBelowMiddle(readChannels(noteFile("Drums", 4))), 25) << "the open hi-hat";
}

TEST(BakedSounds, LoopsNeitherClickNorDipAtTheSeam) {
    auto loops = filesBelow(soundsFolder());
    std::erase_if(loops, std::not_fn(isLoop));
    EXPECT_EQ(loops.size(), 5);
    for (const Path& file : loops) {
        SCOPED_TRACE(file);
        Samples samples = readSound(file);
        const double loudness = loudnessOf(samples);
        const std::size_t seam = toFrames(50ms);
        // Moves the last 50 ms to the front, so that the end of the loop meets its beginning in
        // the middle of the 100 ms kept. Index seam - 1 is then the last sample of the loop and
        // index seam the first.
        std::ranges::rotate(samples, samples.end() - seam);
        samples.resize(2 * seam);
        // The loudness of the whole loop was taken before the cut, and the stretch around the seam
        // may lie at most 12 dB below it.
        EXPECT_GT(loudnessOf(samples), loudness * toGain(-12));

        // A click is a kink in the wave sharper than any around it.
        const auto kink = [&](std::size_t at) { return std::abs(samples[at - 1] - 2 * samples[at] + samples[at + 1]); };
        float sharpestNearby = 0;
        // A kink reads one sample on either side, so those at seam - 1 and seam reach across the
        // join. Starting at distance 2 compares them with places at seam - 3 and seam + 2 and
        // beyond, which do not.
        for (std::size_t distance = 2; distance < toFrames(10ms); ++distance) {
            sharpestNearby = std::max({sharpestNearby, kink(seam - 1 - distance), kink(seam + distance)});
        }
        EXPECT_LE(std::max(kink(seam - 1), kink(seam)), sharpestNearby);
    }
}

class SoundTables : public testing::Test {
protected:
    // Each call overwrites the same table, so a second call in one test counts as an edit of the
    // first.
    Jobs plan(const std::string& rows) const {
        writeFile(tables_.path() / "table.json",
                  R"({"defaults": {"length": 200, "loudness": -20, "ceiling": -6}, "sounds": [)" + rows + "]}");
        return soundJobs(tables_.path(), sounds_.path());
    }

    std::size_t bakeRows(const std::string& rows) const {
        // The ledger stays in the sounds folder for the length of a test, so a later call redoes
        // just the rows that differ.
        return runJobs(plan(rows), {.ledger = sounds_.path() / "ledger"});
    }

    support::TemporaryDirectory tables_;
    support::TemporaryDirectory sounds_;
};

TEST_F(SoundTables, OnlyAChangedRowIsRedoneAndItComesOutTheSameAlone) {
    const std::string drone =
        R"({"file": "a.wav", "layers": [{"preset": "Saw Lead", "notes": "C3", "hold": 900, "bend": 5}]},)";
    // The row is left open on purpose: the first bake closes it as it is, the second adds a field
    // before closing.
    const std::string beep = R"({"file": "b.wav", "layers": [{"preset": "Sine Wave", "notes": "A4+F#5"}])";
    EXPECT_EQ(bakeRows(drone + beep + "}"), 2);
    const Samples afterDrone = readSound(sounds_.path() / "b.wav");
    EXPECT_EQ(bakeRows(drone + beep + R"(, "room": 0})"), 1);
    // The first time the beep was baked along with the drone, the second time alone. Equal samples
    // show that nothing of one row leaks into the next, and that a room of 0 sounds like no room
    // given.
    EXPECT_TRUE(readSound(sounds_.path() / "b.wav") == afterDrone);
}

TEST_F(SoundTables, AFaultyRowStopsTheBakeAndSaysWhy) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"preset": "Sine Wave", "notes": "H4"})", "table.json: a.wav: 'H4' is no note"},
        {R"({"preset": "Sine Wave", "notes": "C4", "lowpass": 900})", "unknown field 'lowpass'"},
        {R"({"preset": "Sine Wave", "notes": "."})", "the layer of 'Sine Wave' is silent"},
        {R"({"preset": "Kazoo", "notes": "C4"})", "no preset 'Kazoo'"},
    };
    for (const auto& [layer, message] : cases) {
        const std::string row = R"({"file": "a.wav", "layers": [)" + layer + "]}";
        // Planning and running are both inside the call, so it does not matter which of them
        // notices the fault.
        EXPECT_THAT([&] { bakeRows(row); }, testing::ThrowsMessage<std::exception>(testing::HasSubstr(message)));
    }
}

}  // namespace
}  // namespace bake::listening
