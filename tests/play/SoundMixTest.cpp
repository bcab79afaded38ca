#include <cctype>
#include <cmath>
#include <numbers>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "game/Configs/UpgradablesInfo.hpp"
#include "support/StageMix.hpp"

namespace support {
namespace {

using namespace std::chrono_literals;

constexpr double kTargetLoudness = -18;  // LUFS, as portable games are mastered
constexpr double kLoudnessTolerance = 1.5;
constexpr double kHighestTruePeak = -1.3;  // dBTP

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

/// The first launch, the middle and the last stage; the bench measures every stage.
constexpr int kSomeStages[] = {0, 7, kHighestStage};

TEST(SoundMix, EveryStageIsAsLoudAsAPortableGameAndPlacesTheBandInStereo) {
    for (const int upgrades : kSomeStages) {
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
    for (const int upgrades : kSomeStages) {
        SCOPED_TRACE(stageName(upgrades));
        const Measured band = measure(recordStage({.soundUpgrades = upgrades, .tapping = Tapping::None}, 30s).mix);
        EXPECT_NEAR(band.loudness, kTargetLoudness, kLoudnessTolerance);
        EXPECT_LE(band.truePeak, kHighestTruePeak);
    }
}

class PartyAtAStage : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(PartyAtAStage, EveryPartySizeIsAsLoudWhetherThePlayerTapsTheLawnOrTheHouseOrNot) {
    const auto [upgrades, party] = GetParam();
    const std::vector<MixStage> ways{{.tapping = Tapping::None}, {.place = kLawn}, {.place = kHouse}};
    for (MixStage way : ways) {
        way.soundUpgrades = upgrades;
        way.partyUpgrades = party;
        SCOPED_TRACE(way.tapping == Tapping::None ? "not tapping"
                     : way.place == kLawn         ? "on the lawn"
                                                  : "on the house");
        EXPECT_NEAR(measure(recordStage(way, 30s).mix).loudness, kTargetLoudness, kLoudnessTolerance);
    }
}

// The bench measures every stage, for parties of 0, 8 and 21.
INSTANTIATE_TEST_SUITE_P(SoundMix, PartyAtAStage,
                         testing::Combine(testing::Values(0, 7, kHighestStage), testing::Values(8, 21)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return "Stage" + std::to_string(std::get<0>(info.param)) + "Party" +
                                    std::to_string(std::get<1>(info.param));
                         });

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

class NoteAtAStage : public testing::TestWithParam<int> {};

// Buying a sound upgrade makes the note sound better, not fainter: at the first launch, and at the stages where the
// band is fullest against the note (the bench measures all of them).
TEST_P(NoteAtAStage, ThePlayersNoteIsAtLeastAsLoudAsTheBand) {
    expectTheNoteOverTheBand({.soundUpgrades = GetParam()}, stageName(GetParam()));
}

TEST_P(NoteAtAStage, TheDefaultNoteIsAtLeastAsLoudAsTheBand) {
    expectTheNoteOverTheBand({.soundUpgrades = GetParam(), .instruments = false}, stageName(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(SoundMix, NoteAtAStage, testing::Values(0, 7, 13));

class InstrumentAlone : public testing::TestWithParam<int> {};

// The shop lets the player switch on a single instrument, which then plays every note over the whole band: the two
// sub-bass instruments, which a loudness meter hears least, and the two whose notes stood least over the band (the
// bench measures all of them).
TEST_P(InstrumentAlone, IsAtLeastAsLoudAsTheBand) {
    const auto models = game::TapUpgradablesInfo::info().first(kHighestStage);
    expectTheNoteOverTheBand({.soundUpgrades = kHighestStage, .onlyInstrument = GetParam()},
                             std::string(models[GetParam() - 1].soundName) + " alone");
}

INSTANTIATE_TEST_SUITE_P(SoundMix, InstrumentAlone, testing::Values(10, 11, 12, 13));

/// How a player keeps a pace, and how long the meters listen to it.
struct SteadyPace {
    Tapping tapping;
    const char* name;
    engine::Milliseconds length;
    engine::Milliseconds gap{};
    engine::Milliseconds longestGap{};
    unsigned seed = 0;
};

void PrintTo(const SteadyPace& pace, std::ostream* out) {
    *out << pace.name;
}

MixStage stageOf(int upgrades, const SteadyPace& pace) {
    return {.soundUpgrades = upgrades,
            .tapping = pace.tapping,
            .gap = pace.gap,
            .longestGap = pace.longestGap,
            .seed = pace.seed};
}

/// A name as a test's: "every 0.6 to 2.5 s" is "Every06To25S".
std::string testNameOf(std::string_view words) {
    std::string name;
    bool wordStarts = true;
    for (const char c : words) {
        const auto letter = static_cast<unsigned char>(c);
        if (std::isalnum(letter) != 0) name += wordStarts ? static_cast<char>(std::toupper(letter)) : c;
        wordStarts = c == ' ';
    }
    return name;
}

/// The mix's design at a pace: the band as heard against the same band undipped moves by less than half a decibel
/// within the median gap, never comes back to full level while the player keeps the pace, and is back within 5 s once
/// they stop; the mix is as loud as the mastering holds it, and the notes stand 2 dB over the band.
using PaceAtAStage = std::tuple<SteadyPace, int>;
class BandUnderAPace : public testing::TestWithParam<PaceAtAStage> {};

TEST_P(BandUnderAPace, TheBandSitsStillAndComesBackOnlyWhenThePlayerStops) {
    const auto& [pace, upgrades] = GetParam();
    MixStage stage = stageOf(upgrades, pace);
    stage.undipped = true;
    const StageMix mix = recordStage(stage, pace.length);
    const BandSwing swing = bandSwing(mix);
    EXPECT_LT(swing.median, 0.5);
    EXPECT_EQ(swing.fullRecoveries, 0);
    EXPECT_GT(swing.afterStopping, -0.5) << "back at full level within 5 s of the last tap";
    EXPECT_NEAR(integratedLoudness(soundOf(mix.mix)), kTargetLoudness, kLoudnessTolerance);
    const NotesOverBand notes = notesOverBand(mix);
    EXPECT_GE(notes.median, 2);
    EXPECT_GE(notes.lowest, -3);
}

std::string paceAtAStageName(const testing::TestParamInfo<PaceAtAStage>& info) {
    return testNameOf(std::get<0>(info.param).name) + "AtStage" + std::to_string(std::get<1>(info.param));
}

// Idle tapping games are played by tapping steadily: the band must not pump under it, whether the player taps every
// marker, only every second to fifth, at a steady gap whatever the beat (only the taps in a marker's window sound, and
// the rest keep the pace), at a gap that varies within that range or past it to 3.2 s, or in bursts (the bench
// measures each way at three stages).
constexpr SteadyPace kPaces[] = {
    {Tapping::OnTheBeat, "on every marker", 40s},
    {Tapping::EverySecondMarker, "on every second marker", 60s},
    {Tapping::EveryThirdMarker, "on every third marker", 60s},
    {Tapping::EveryFifthMarker, "on every fifth marker", 60s},
    {Tapping::SteadyGaps, "every 1.9 s", 60s, 1900ms},
    {Tapping::SteadyGaps, "every 2.5 s", 60s, 2500ms},
    {Tapping::VaryingGaps, "every 0.6 to 2.5 s", 60s},
    {Tapping::EveryFifthThenSixthMarker, "on every fifth then sixth marker", 60s},
    {Tapping::DrawnGaps, "drawn from 0.5 to 3.2 s", 60s, 500ms, 3200ms, 3},
    {Tapping::DrawnGaps, "drawn from 2.0 to 3.2 s", 60s, 2000ms, 3200ms, 3},
    {Tapping::InBursts, "in bursts", 60s},
};
INSTANTIATE_TEST_SUITE_P(SoundMix, BandUnderAPace, testing::Combine(testing::ValuesIn(kPaces), testing::Values(7, 14)),
                         paceAtAStageName);

// Four quick taps, then an idle gap of 3 to 4 s: a pause before a burst leaves the band held through the idle gap after
// it as through the one before, and it comes back only in the pauses.
TEST(SoundMix, TheBandSitsStillUnderBurstsWithIdleGaps) {
    for (const unsigned seed : {3U, 4U}) {
        SCOPED_TRACE(seed);
        MixStage stage = stageOf(7, {Tapping::QuickBursts, "four quick", 60s, 3000ms, 4000ms, seed});
        stage.undipped = true;
        const BandSwing swing = bandSwing(recordStage(stage, 60s));
        EXPECT_LT(swing.median, 0.5);
        EXPECT_EQ(swing.fullRecoveries, 0);
        EXPECT_EQ(swing.rises, 0);
        EXPECT_GT(swing.afterStopping, -0.5);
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
        MixStage stage = stageOf(upgrades, pace);
        stage.partyUpgrades = party;
        const double loudness = integratedLoudness(soundOf(recordStage(stage, pace.length).mix));
        if (loudEnd) {
            EXPECT_LE(loudness, bound);
        } else {
            EXPECT_GE(loudness, bound);
        }
    }
}

constexpr double kQuietEnd = kTargetLoudness - 1.3;

// The mix holds its loudness for players whom no tuning met: whose gaps run just past the longest pace, so that many
// taps miss, or over the whole range of paces, at the thinnest stages where the mix was quietest (the bench measures
// every stage and party size, with other draws).
TEST(SoundMix, APlayerJustPastTheKeptPaceHearsTheMixWithRoomAtTheQuietEnd) {
    const SteadyPace pastThePace{Tapping::DrawnGaps, "drawn from 3.3 to 3.5 s", 60s, 3300ms, 3500ms, 3};
    const MixCell quietest[] = {{pastThePace, 1, 0}, {pastThePace, 1, 8}, {pastThePace, 2, 21}};
    expectEachCellWithin(quietest, kQuietEnd);
}

TEST(SoundMix, ASlowPlayerHearsTheMixWithRoomAtTheQuietEnd) {
    const SteadyPace strays{Tapping::DrawnGaps, "drawn from 2.0 to 3.2 s", 60s, 2000ms, 3200ms, 4};
    const SteadyPace anyPace{Tapping::DrawnGaps, "drawn from 0.5 to 3.2 s", 60s, 500ms, 3200ms, 4};
    const MixCell quietest[] = {{strays, 2, 0}, {anyPace, 2, 8}, {anyPace, 14, 0}};
    expectEachCellWithin(quietest, kQuietEnd);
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

using InstrumentAtAPace = std::tuple<SteadyPace, int>;
class FaintestInstrumentAlone : public testing::TestWithParam<InstrumentAtAPace> {};

// The instruments whose notes stand least over the whole band, each alone at the last stage, stand clear over it at
// every pace: for a slow player, whose notes come every fifth marker and every sixth by turns, and for one who taps
// every second marker, in bursts or now and then.
TEST_P(FaintestInstrumentAlone, StandsClearOverTheBand) {
    const auto& [pace, model] = GetParam();
    MixStage stage = stageOf(kHighestStage, pace);
    stage.onlyInstrument = model;
    const NotesOverBand notes = notesOverBand(recordStage(stage, pace.length));
    EXPECT_GE(notes.median, 2);
    EXPECT_GE(notes.lowest, -3);
}

constexpr SteadyPace kFaintestPaces[] = {
    {Tapping::EveryFifthThenSixthMarker, "on every fifth then sixth marker", 60s},
    {Tapping::EverySecondMarker, "on every second marker", 60s},
    {Tapping::InBursts, "in bursts", 60s},
    {Tapping::NowAndThen, "now and then", 60s},
};
INSTANTIATE_TEST_SUITE_P(SoundMix, FaintestInstrumentAlone,
                         testing::Combine(testing::ValuesIn(kFaintestPaces), testing::Values(6, 7, 10, 14)),
                         [](const testing::TestParamInfo<InstrumentAtAPace>& info) {
                             return testNameOf(std::get<0>(info.param).name) + "Instrument" +
                                    std::to_string(std::get<1>(info.param));
                         });

using SparseAtAStage = std::tuple<SteadyPace, int>;
class NoteOverASparsePace : public testing::TestWithParam<SparseAtAStage> {};

// The sparsest notes stand clear over the band at the stages between the first launch and the last too, where the
// band is fuller than at the first, with the instruments bought switched on or off.
TEST_P(NoteOverASparsePace, StandsAsClearOverTheBandAtTheMiddleStages) {
    const auto& [pace, upgrades] = GetParam();
    for (const bool instruments : {true, false}) {
        SCOPED_TRACE(instruments ? "instruments on" : "instruments off");
        MixStage stage = stageOf(upgrades, pace);
        stage.instruments = instruments;
        const NotesOverBand notes = notesOverBand(recordStage(stage, pace.length));
        EXPECT_GE(notes.median, 2);
        EXPECT_GE(notes.lowest, -3);
    }
}

constexpr SteadyPace kSparsePaces[] = {
    {Tapping::EveryFourthMarker, "on every fourth marker", 60s},
    {Tapping::SteadyGaps, "every 2.5 s", 60s, 2500ms},
};
INSTANTIATE_TEST_SUITE_P(SoundMix, NoteOverASparsePace,
                         testing::Combine(testing::ValuesIn(kSparsePaces), testing::Values(8, 9, 10)),
                         paceAtAStageName);

class EverythingAtOnce : public testing::TestWithParam<MixStage> {};

TEST_P(EverythingAtOnce, StaysBelowTheTruePeakCeiling) {
    MixStage stage = GetParam();
    stage.tapping = Tapping::OnTheBeat;
    stage.effects = true;
    EXPECT_LE(measure(recordStage(stage, 40s).mix).truePeak, kHighestTruePeak);
}

INSTANTIATE_TEST_SUITE_P(
    SoundMix, EverythingAtOnce,
    testing::Values(MixStage{.soundUpgrades = 1, .partyUpgrades = 21, .instruments = true},
                    MixStage{.soundUpgrades = 7, .partyUpgrades = 11, .instruments = true},
                    MixStage{.soundUpgrades = kHighestStage, .partyUpgrades = 21, .instruments = false},
                    MixStage{.soundUpgrades = kHighestStage, .partyUpgrades = 21, .instruments = true}),
    [](const testing::TestParamInfo<MixStage>& info) {
        return "Stage" + std::to_string(info.param.soundUpgrades) + "Party" + std::to_string(info.param.partyUpgrades) +
               (info.param.instruments ? "InstrumentsOn" : "InstrumentsOff");
    });

}  // namespace
}  // namespace support
