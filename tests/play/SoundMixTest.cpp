#include <cctype>
#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/Configs/UpgradablesInfo.hpp"
#include "support/StageMix.hpp"

namespace support {
namespace {

using namespace std::chrono_literals;

constexpr double kTargetLoudness = -18;  // LUFS, as portable games are mastered
constexpr double kLoudnessTolerance = 1.5;
constexpr double kHighestTruePeak = -1;  // dBTP

/// `seconds` of a sine at `level` of full scale, the same on every channel, after `silence` seconds of nothing.
std::vector<float> tone(double hertz, double level, double seconds, int channels = 2, double phase = 0,
                        double silence = 0) {
    constexpr int kRate = 44100;
    std::vector<float> samples(static_cast<std::size_t>(silence * kRate * channels));
    for (int frame = 0; frame < seconds * kRate; ++frame) {
        const double value = level * std::sin(2 * std::numbers::pi * hertz * frame / kRate + phase);
        samples.insert(samples.end(), channels, static_cast<float>(value));
    }
    return samples;
}

TEST(LoudnessMeter, ReadsReferenceTonesAsTheStandardDoes) {
    // A 1 kHz sine at -20 dBFS measures -20 LUFS on two channels, 3 LU less on one.
    EXPECT_NEAR(integratedLoudness({.samples = tone(1000, 0.1, 5)}), -20, 0.1);
    EXPECT_NEAR(integratedLoudness({.samples = tone(1000, 0.1, 5, 1), .channels = 1}), -23, 0.1);
    // The K-weighting lifts the highs by some 3 dB over the middle, and cuts the deep lows.
    EXPECT_NEAR(integratedLoudness({.samples = tone(8000, 0.1, 5)}), -20 + 3.3, 0.2);
    EXPECT_LT(integratedLoudness({.samples = tone(20, 0.1, 5)}), -30);

    // Silence, and a passage 30 dB down, are gated away but for the blocks that straddle the change.
    std::vector<float> gated = tone(1000, 0.1, 5, 2, 0, 10);
    const std::vector<float> quiet = tone(1000, 0.1 * std::pow(10, -1.5), 10);
    gated.insert(gated.end(), quiet.begin(), quiet.end());
    EXPECT_NEAR(integratedLoudness({.samples = gated}), -20, 0.3);
    EXPECT_EQ(integratedLoudness({.samples = tone(1000, 0, 1)}), kSilentLoudness);
    EXPECT_EQ(integratedLoudness({.samples = tone(1000, 0.1, 0.3)}), kSilentLoudness) << "shorter than a block";
}

TEST(LoudnessMeter, FindsThePeakBetweenTheSamples) {
    // At a quarter of the rate, 45 degrees out, every sample misses the crest by 3 dB.
    const std::vector<float> samples = tone(11025, 1, 1, 2, std::numbers::pi / 4);
    EXPECT_NEAR(*std::ranges::max_element(samples), std::numbers::sqrt2 / 2, 1e-6);
    EXPECT_NEAR(truePeak({.samples = samples}), 0, 0.3);
    EXPECT_NEAR(truePeak({.samples = tone(1000, 0.5, 1)}), -6.02, 0.05);
}

TEST(LoudnessMeter, SplitsStereoIntoMiddleAndSides) {
    const std::vector<float> samples{1, 0, 0.5, 0.5, -1, 1};
    const MidSide split = midSide({.samples = samples});
    EXPECT_EQ(split.mid, (std::vector<float>{0.5, 0.5, 0}));
    EXPECT_EQ(split.side, (std::vector<float>{0.5, 0, -1}));
}

struct Measured {
    double loudness = 0;
    double truePeak = 0;
    /// How far the sides lie below the middle: 0 is no middle, a mono mix lies at the silence of the meter.
    double sidesBelowMiddle = 0;
    /// How much quieter the mix is summed to mono: 3 LU when everything is in the middle.
    double monoLoss = 0;
};

Measured measure(const engine::Recording& recording) {
    const Sound sound = soundOf(recording);
    const MidSide split = midSide(sound);
    const double loudness = integratedLoudness(sound);
    const double middle = monoLoudness(split.mid);
    return {.loudness = loudness,
            .truePeak = truePeak(sound),
            .sidesBelowMiddle = middle - monoLoudness(split.side),
            .monoLoss = loudness - middle};
}

constexpr int kHighestStage = 14;

std::string stageName(int upgrades) {
    return upgrades == 0 ? "the first launch" : std::to_string(upgrades) + " sound upgrades";
}

TEST(SoundMix, EveryStageIsAsLoudAsAPortableGameAndPlacesTheBandInStereo) {
    for (int upgrades = 0; upgrades <= kHighestStage; ++upgrades) {
        SCOPED_TRACE(stageName(upgrades));
        const Measured mix = measure(recordStage({.soundUpgrades = upgrades}, 30s).mix);
        EXPECT_NEAR(mix.loudness, kTargetLoudness, kLoudnessTolerance);
        EXPECT_LE(mix.truePeak, kHighestTruePeak);
        EXPECT_GT(mix.sidesBelowMiddle, 6) << "the middle holds the mix";
        EXPECT_LT(mix.sidesBelowMiddle, 20) << "it is stereo";
        EXPECT_LT(mix.monoLoss, 4) << "nothing cancels in mono";
    }
}

TEST(SoundMix, TheBandAloneIsAsLoudAtEveryStage) {
    for (int upgrades = 0; upgrades <= kHighestStage; ++upgrades) {
        SCOPED_TRACE(stageName(upgrades));
        const Measured band = measure(recordStage({.soundUpgrades = upgrades, .tapping = Tapping::None}, 30s).mix);
        EXPECT_NEAR(band.loudness, kTargetLoudness, kLoudnessTolerance);
        EXPECT_LE(band.truePeak, kHighestTruePeak);
    }
}

TEST(SoundMix, EveryPartySizeIsAsLoudWhetherThePlayerTapsTheLawnOrTheHouseOrNot) {
    const std::vector<MixStage> ways{{.tapping = Tapping::None}, {.place = kLawn}, {.place = kHouse}};
    for (const int upgrades : {0, 7, kHighestStage}) {
        for (const int party : {8, 21}) {
            for (MixStage way : ways) {
                way.soundUpgrades = upgrades;
                way.partyUpgrades = party;
                SCOPED_TRACE(stageName(upgrades) + ", party of " + std::to_string(party) +
                             (way.tapping == Tapping::None ? ", not tapping"
                              : way.place == kLawn         ? ", on the lawn"
                                                           : ", on the house"));
                EXPECT_NEAR(measure(recordStage(way, 30s).mix).loudness, kTargetLoudness, kLoudnessTolerance);
            }
        }
    }
}

struct NoteTapping {
    Tapping tapping;
    const char* name;
    engine::Milliseconds length;
    /// How many notes it sounds (fewer at the first launch, while the guide runs), and whether the combo climbs to the
    /// denser songs.
    std::size_t fewestNotes;
    std::size_t mostNotes;
    bool comboClimbs;
};

/// A player who keeps the combo going through the denser songs, one who taps every third marker and one who taps now
/// and then to the first songs; each way of tapping at each stage is in the bench's sweep.
constexpr NoteTapping kNoteTappings[] = {
    {.tapping = Tapping::OnTheBeat,
     .name = "on every marker",
     .length = 40s,
     .fewestNotes = 40,
     .mostNotes = 140,
     .comboClimbs = true},
    {.tapping = Tapping::EveryThirdMarker,
     .name = "on every third marker",
     .length = 20s,
     .fewestNotes = 6,
     .mostNotes = 16,
     .comboClimbs = false},
    {.tapping = Tapping::NowAndThen,
     .name = "now and then",
     .length = 40s,
     .fewestNotes = 4,
     .mostNotes = 12,
     .comboClimbs = false},
};

/// Every tap on the beat is heard over the band, whatever the pace at which the player taps.
void expectTheNoteOverTheBand(MixStage stage, const std::string& name) {
    for (const NoteTapping& way : kNoteTappings) {
        SCOPED_TRACE(name + ", tapping " + way.name);
        stage.tapping = way.tapping;
        const StageMix mix = recordStage(stage, way.length);
        EXPECT_GE(mix.noteStarts.size(), way.fewestNotes);
        EXPECT_LE(mix.noteStarts.size(), way.mostNotes);
        EXPECT_EQ(mix.highestCombo > 1, way.comboClimbs);
        const NotesOverBand notes = notesOverBand(mix);
        EXPECT_GE(notes.median, 0);
        EXPECT_GE(notes.lowest, -3);
        EXPECT_LE(truePeak(soundOf(mix.mix)), kHighestTruePeak);
    }
}

// Buying a sound upgrade makes the note sound better, not fainter: at the first launch, and at the stages where the
// band is fullest against the note (the bench measures all of them).
constexpr int kNoteStages[] = {0, 7, 13};

TEST(SoundMix, ThePlayersNoteIsAtLeastAsLoudAsTheBandAtEveryStage) {
    for (const int upgrades : kNoteStages) {
        expectTheNoteOverTheBand({.soundUpgrades = upgrades}, stageName(upgrades));
    }
}

TEST(SoundMix, TheDefaultNoteIsAtLeastAsLoudAsTheBandAtEveryStage) {
    for (const int upgrades : kNoteStages) {
        expectTheNoteOverTheBand({.soundUpgrades = upgrades, .instruments = false}, stageName(upgrades));
    }
}

// The shop lets the player switch on a single instrument, which then plays every note over the whole band: the two
// sub-bass instruments, which a loudness meter hears least, and the two whose notes stood least over the band (the
// bench measures all of them).
TEST(SoundMix, EachInstrumentAloneIsAtLeastAsLoudAsTheBand) {
    const auto models = game::TapUpgradablesInfo::info().first(kHighestStage);
    for (const int model : {10, 11, 12, 13}) {
        expectTheNoteOverTheBand({.soundUpgrades = kHighestStage, .onlyInstrument = model},
                                 std::string(models[model - 1].soundName) + " alone");
    }
}

/// How a player keeps a steady pace, and how long the meters listen to it.
struct SteadyPace {
    Tapping tapping;
    const char* name;
    engine::Milliseconds length;
    engine::Milliseconds gap{};
};

/// At a steady pace the band as heard against the same band undipped moves by no more than a decibel within the
/// median gap, never comes back to full level while the player keeps the pace, and is back within 5 s once they stop;
/// the game is as loud as it is when nobody taps, and the notes stand as clear over the band as ever.
void expectTheBandStillAndTheMixAsLoud(const SteadyPace& pace) {
    for (const int upgrades : {7, kHighestStage}) {
        SCOPED_TRACE(stageName(upgrades) + ", tapping " + pace.name);
        const StageMix mix = recordStage(
            {.soundUpgrades = upgrades, .tapping = pace.tapping, .gap = pace.gap, .undipped = true}, pace.length);
        const BandSwing swing = bandSwing(mix);
        EXPECT_LE(swing.median, 1);
        EXPECT_EQ(swing.fullRecoveries, 0);
        EXPECT_GT(swing.afterStopping, -0.5) << "back at full level within 5 s of the last tap";
        EXPECT_NEAR(integratedLoudness(soundOf(mix.mix)), kTargetLoudness, kLoudnessTolerance);
        const NotesOverBand notes = notesOverBand(mix);
        EXPECT_GE(notes.median, 2);
        EXPECT_GE(notes.lowest, -3);
    }
}

/// A pace's name as a test's: "every 0.6 to 2.5 s" is "Every06To25S".
std::string testNameOf(const testing::TestParamInfo<SteadyPace>& pace) {
    std::string name;
    bool wordStarts = true;
    for (const char c : std::string_view(pace.param.name)) {
        const auto letter = static_cast<unsigned char>(c);
        if (std::isalnum(letter) != 0) name += wordStarts ? static_cast<char>(std::toupper(letter)) : c;
        wordStarts = c == ' ';
    }
    return name;
}

class BandUnderAPace : public testing::TestWithParam<SteadyPace> {};

// Idle tapping games are played by tapping steadily: the band must not pump under it, whether the player taps every
// marker, only every second to fifth (a note every second to every two and a half), at a steady gap whatever the beat
// (only the taps in a marker's window sound, and the rest keep the pace) or at a gap that varies within that range.
TEST_P(BandUnderAPace, TheBandSitsStillAndComesBackOnlyWhenThePlayerStops) {
    expectTheBandStillAndTheMixAsLoud(GetParam());
}

INSTANTIATE_TEST_SUITE_P(SoundMix, BandUnderAPace,
                         testing::Values(SteadyPace{Tapping::OnTheBeat, "on every marker", 40s},
                                         SteadyPace{Tapping::EverySecondMarker, "on every second marker", 60s},
                                         SteadyPace{Tapping::EveryThirdMarker, "on every third marker", 60s},
                                         SteadyPace{Tapping::EveryFourthMarker, "on every fourth marker", 60s},
                                         SteadyPace{Tapping::EveryFifthMarker, "on every fifth marker", 60s},
                                         SteadyPace{Tapping::SteadyGaps, "every 1.9 s", 60s, 1900ms},
                                         SteadyPace{Tapping::SteadyGaps, "every 2.0 s", 60s, 2000ms},
                                         SteadyPace{Tapping::SteadyGaps, "every 2.5 s", 60s, 2500ms},
                                         SteadyPace{Tapping::VaryingGaps, "every 0.6 to 2.5 s", 60s}),
                         testNameOf);

/// Slow players: at a steady gap whatever the beat, so that many taps sound no note, or straying past their pace now
/// and then, to a gap of up to 3.2 s.
constexpr SteadyPace kSlowPaces[] = {
    {Tapping::SteadyGaps, "every 2.6 s", 60s, 2600ms},
    {Tapping::SteadyGaps, "every 2.65 s", 60s, 2650ms},
    {Tapping::SlowVaryingGaps, "every 2.0 to 3.2 s", 60s},
    {Tapping::GapsByTurns, "every 2.5 and 3.0 s by turns", 60s},
    {Tapping::EveryFifthThenSixthMarker, "on every fifth then sixth marker", 60s},
};

// A gap a little longer than the pace is no pause: the band comes back at most partly in it.
INSTANTIATE_TEST_SUITE_P(SlowPlayer, BandUnderAPace, testing::ValuesIn(kSlowPaces), testNameOf);

// Taps that sound no note do not hold the band down as though each one did, so that the mix of a slow player keeps its
// loudness at the first stages, in the middle and at the last, alone and with a party.
TEST(SoundMix, ASlowPlayerWhoMissesTheBeatOrStraysPastThePaceHearsTheMixAsLoud) {
    for (const SteadyPace& pace : kSlowPaces) {
        for (const int upgrades : {2, 9, kHighestStage}) {
            for (const int party : {0, 8}) {
                SCOPED_TRACE(stageName(upgrades) + ", party of " + std::to_string(party) + ", tapping " + pace.name);
                const StageMix mix = recordStage(
                    {.soundUpgrades = upgrades, .partyUpgrades = party, .tapping = pace.tapping, .gap = pace.gap},
                    pace.length);
                EXPECT_NEAR(integratedLoudness(soundOf(mix.mix)), kTargetLoudness, kLoudnessTolerance);
            }
        }
    }
}

/// A way of tapping at a stage and party size where the mix sits nearest an end of the window.
struct MixCell {
    SteadyPace pace;
    int upgrades;
    int party;
};

/// Each cell's minute is at least, or with `loudEnd` at most, as loud as `bound`.
void expectEachCellWithin(std::span<const MixCell> cells, double bound, bool loudEnd = false) {
    for (const auto& [pace, upgrades, party] : cells) {
        SCOPED_TRACE(stageName(upgrades) + ", party of " + std::to_string(party) + ", tapping " + pace.name);
        const StageMix mix = recordStage(
            {.soundUpgrades = upgrades, .partyUpgrades = party, .tapping = pace.tapping, .gap = pace.gap}, pace.length);
        const double loudness = integratedLoudness(soundOf(mix.mix));
        if (loudEnd) {
            EXPECT_LE(loudness, bound);
        } else {
            EXPECT_GE(loudness, bound);
        }
    }
}

constexpr double kQuietEnd = kTargetLoudness - 1.3;

// The mix keeps room at the quiet end of the window for a slow player too: where the taps that miss leave the notes
// further apart than the longest pace, and where the band dips deepest under the fewest notes.
TEST(SoundMix, ASlowPlayerHearsTheMixWithRoomAtTheQuietEnd) {
    const SteadyPace strays{Tapping::SlowVaryingGaps, "every 2.0 to 3.2 s", 60s};
    const SteadyPace offTheBeat{Tapping::SteadyGaps, "every 2.65 s", 60s, 2650ms};
    const SteadyPace byTurns{Tapping::GapsByTurns, "every 2.5 and 3.0 s by turns", 60s};
    const MixCell quietest[] = {{strays, 0, 0},     {strays, 0, 8},  {offTheBeat, 2, 0},
                                {offTheBeat, 2, 8}, {byTurns, 8, 0}, {byTurns, 8, 8}};
    expectEachCellWithin(quietest, kQuietEnd);
}

// At the stage where the band dips deepest under notes every fifth marker, a player who keeps that pace whatever the
// beat, or strays to every sixth by turns, still hears the mix with room at the quiet end.
TEST(SoundMix, WhereTheBandDipsDeepestTheMixKeepsRoomAtTheQuietEnd) {
    const SteadyPace fifthMarkerPace{Tapping::SteadyGaps, "every 2.5 s", 60s, 2500ms};
    const SteadyPace byTurns{Tapping::GapsByTurns, "every 2.5 and 3.0 s by turns", 60s};
    const MixCell deepest[] = {{fifthMarkerPace, 9, 0}, {fifthMarkerPace, 9, 8}, {byTurns, 9, 0}};
    expectEachCellWithin(deepest, kQuietEnd);
}

// A quick player off the beat over the thinnest band, with a party and no sound upgrade: of taps every 0.6 s, runs of
// three sound and three miss, and the misses do not hold the band down as the notes do.
TEST(SoundMix, AQuickPlayerOffTheBeatOverAThinBandHearsTheMixWithRoomAtTheQuietEnd) {
    const SteadyPace quick{Tapping::SteadyGaps, "every 0.6 s", 60s, 600ms};
    const MixCell thinnest[] = {{quick, 0, 8}, {quick, 0, 21}};
    expectEachCellWithin(thinnest, kQuietEnd);
}

// Dense notes at the first stages, whose instruments stand furthest over the band, leave room at the loud end of the
// window for a player who keeps the combo climbing, with a party.
TEST(SoundMix, APlayerWhoKeepsTheComboAtTheFirstStagesHearsTheMixWithRoomAtTheLoudEnd) {
    constexpr double kLoudEnd = kTargetLoudness + 1.4;
    const SteadyPace closeToTheBeat{Tapping::CloseToTheBeat, "every marker within 100 ms", 60s};
    const SteadyPace onTheBeat{Tapping::OnTheBeat, "every marker", 60s};
    const MixCell loudest[] = {{closeToTheBeat, 5, 21}, {closeToTheBeat, 4, 8}, {onTheBeat, 6, 21}};
    expectEachCellWithin(loudest, kLoudEnd, true);
}

class FaintestInstrumentAlone : public testing::TestWithParam<SteadyPace> {};

// The instruments whose notes stand least over the whole band, each alone at the last stage, stand clear over it at
// every pace: for a slow player, whose notes come every fifth marker and every sixth by turns, and for one who taps
// every second marker, in bursts or now and then, under whose notes the fullest band dips furthest.
TEST_P(FaintestInstrumentAlone, StandsClearOverTheBand) {
    const SteadyPace& pace = GetParam();
    const auto models = game::TapUpgradablesInfo::info().first(kHighestStage);
    for (const int model : {6, 7, 10, 14}) {
        SCOPED_TRACE(std::string(models[model - 1].soundName) + " alone, tapping " + pace.name);
        const NotesOverBand notes = notesOverBand(recordStage(
            {.soundUpgrades = kHighestStage, .onlyInstrument = model, .tapping = pace.tapping}, pace.length));
        EXPECT_GE(notes.median, 2);
        EXPECT_GE(notes.lowest, -3);
    }
}

INSTANTIATE_TEST_SUITE_P(SoundMix, FaintestInstrumentAlone,
                         testing::Values(SteadyPace{Tapping::EveryFifthThenSixthMarker,
                                                    "on every fifth then sixth marker", 60s},
                                         SteadyPace{Tapping::EverySecondMarker, "on every second marker", 60s},
                                         SteadyPace{Tapping::InBursts, "in bursts", 60s},
                                         SteadyPace{Tapping::NowAndThen, "now and then", 60s}),
                         testNameOf);

class NoteOverASparsePace : public testing::TestWithParam<SteadyPace> {};

// The sparsest notes stand clear over the band at the stages between the first launch and the last too, where the
// band is fuller than at the first and dips less than at the last, with the instruments bought switched on or off.
TEST_P(NoteOverASparsePace, StandsAsClearOverTheBandAtTheMiddleStages) {
    const SteadyPace& pace = GetParam();
    for (const int upgrades : {8, 9, 10}) {
        for (const bool instruments : {true, false}) {
            SCOPED_TRACE(stageName(upgrades) + (instruments ? ", instruments on" : ", instruments off") + ", tapping " +
                         pace.name);
            const NotesOverBand notes = notesOverBand(recordStage(
                {.soundUpgrades = upgrades, .instruments = instruments, .tapping = pace.tapping, .gap = pace.gap},
                pace.length));
            EXPECT_GE(notes.median, 2);
            EXPECT_GE(notes.lowest, -3);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SoundMix, NoteOverASparsePace,
                         testing::Values(SteadyPace{Tapping::EveryFourthMarker, "on every fourth marker", 60s},
                                         SteadyPace{Tapping::EveryFifthMarker, "on every fifth marker", 60s},
                                         SteadyPace{Tapping::SteadyGaps, "every 2.0 s", 60s, 2000ms},
                                         SteadyPace{Tapping::SteadyGaps, "every 2.5 s", 60s, 2500ms}),
                         testNameOf);

TEST(SoundMix, EverythingAtOnceStaysBelowTheTruePeakCeiling) {
    const std::vector<MixStage> stages{{.soundUpgrades = 0, .partyUpgrades = 5, .instruments = false},
                                       {.soundUpgrades = 7, .partyUpgrades = 11, .instruments = true},
                                       {.soundUpgrades = kHighestStage, .partyUpgrades = 21, .instruments = false},
                                       {.soundUpgrades = kHighestStage, .partyUpgrades = 21, .instruments = true}};
    for (MixStage stage : stages) {
        stage.tapping = Tapping::OnTheBeat;
        stage.effects = true;
        EXPECT_LE(measure(recordStage(stage, 40s).mix).truePeak, kHighestTruePeak)
            << stage.soundUpgrades << " sound upgrades, " << stage.partyUpgrades << " party upgrades, instruments "
            << (stage.instruments ? "on" : "off");
    }
}

}  // namespace
}  // namespace support
