// How the game sounds at each stage of the party, mixed in memory, for each way in which a player taps (on every
// marker, near it, on every second to fifth, at steady or varying gaps whatever the beat, in bursts, now and then): a
// minute of each with the instruments bought switched on or off, or at the last stage each instrument alone; how the
// band sits under each; the loudness of a minute of each, and of nobody tapping, for each size of party; half a minute
// of tapping twice a second on the lawn and on the house; and the highest peaks over three minutes of everything at
// once.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "Limits.hpp"
#include "support/StageMix.hpp"

namespace bench {
namespace {

using namespace std::chrono_literals;
using support::Tapping;

constexpr int kFirstSecondsSkipped = 5;  // the guide and the band settle in
constexpr int kHighestStage = 14;
constexpr int kLargestParty = 21;
/// The mix while playing sits this loud, within a unit and a half, with room at both ends, and peaks no higher.
constexpr double kTargetLufs = -18;
constexpr double kLufsWindow = 1.5;
constexpr double kQuietEndLufs = -19.3;
constexpr double kLoudEndLufs = -16.6;
constexpr double kCeilingDbtp = -1.3;
constexpr double kLowestNoteBelowBandDb = 3;
/// The median note stands at least this far over the band.
constexpr double kNoteOverBandDb = 2;
/// A level modulation of broadband sound is heard from about a decibel; the band moves by less than half that.
constexpr double kHighestSwingDb = 0.5;
/// Within five seconds of the last tap the band is back, within half a decibel.
constexpr double kBackAfterStoppingDb = 0.5;
/// The longest gap that a player who keeps a pace strays to.
constexpr double kLongestKeptGapMs = 3200;

/// The player's own note stands 2 dB over the band as heard, and no tap's far below it.
void reportNotes(benchmark::State& state, const support::StageMix& played) {
    state.counters["notes"] = static_cast<double>(played.noteStarts.size());
    state.counters["highestCombo"] = played.highestCombo;
    const support::NotesOverBand notes = support::notesOverBand(played);
    report(state, "noteBelowBandDb", -notes.median, -kNoteOverBandDb);
    report(state, "lowestNoteBelowBandDb", -notes.lowest, kLowestNoteBelowBandDb);
    state.counters["flatNoteBelowBandDb"] = -notes.flatMedian;
}

/// The way of tapping that a benchmark's argument names: an index into `support::kTappingWays`.
const support::TappingWay& wayOf(std::int64_t index) {
    return support::kTappingWays[static_cast<std::size_t>(index)];
}

/// The ways in which the player's notes sound, or every way, nobody tapping included, as arguments.
std::vector<std::int64_t> ways(bool withNobody) {
    std::vector<std::int64_t> indices;
    for (std::size_t way = 0; way < std::size(support::kTappingWays); ++way) {
        if (withNobody || support::kTappingWays[way].tapping != Tapping::None) {
            indices.push_back(static_cast<std::int64_t>(way));
        }
    }
    return indices;
}

support::MixStage tappingStage(support::MixStage stage, std::int64_t way) {
    stage.tapping = wayOf(way).tapping;
    stage.gap = wayOf(way).gap;
    stage.longestGap = wayOf(way).longestGap;
    stage.seed = wayOf(way).seed;
    return stage;
}

void reportLoudness(benchmark::State& state, const support::Sound& sound) {
    const double loudness = support::integratedLoudness(sound);
    state.counters["LUFS"] = loudness;
    report(state, "From-18", std::abs(loudness - kTargetLufs), kLufsWindow);
    report(state, "underQuietEndLU", kQuietEndLufs - loudness, 0);
    report(state, "overLoudEndLU", loudness - kLoudEndLufs, 0);
    report(state, "dBTP", support::truePeak(sound), kCeilingDbtp);
}

/// A minute of each way of tapping with the notes sounding (`support::kTappingWays`), the instruments bought switched
/// on or off: how loud it is, and how far the notes stand over the band.
void stageMix(benchmark::State& state) {
    const support::MixStage stage = tappingStage(
        {.soundUpgrades = static_cast<int>(state.range(0)), .instruments = state.range(1) != 0}, state.range(2));
    state.SetLabel(wayOf(state.range(2)).name);
    for (auto _ : state) {
        const support::StageMix played = support::recordStage(stage, 60s);
        const support::Sound sound = support::soundOf(played.mix);
        const support::MidSide split = support::midSide(sound);
        std::vector<double> levels = support::loudnessOverTime(sound);
        levels.erase(levels.begin(),
                     levels.begin() + std::min<std::ptrdiff_t>(kFirstSecondsSkipped, std::ssize(levels)));
        reportLoudness(state, sound);
        reportNotes(state, played);
        // The middle holds the mix (the sides 6 to 20 LU under it), and nothing cancels in mono.
        const double middle = support::monoLoudness(split.mid);
        state.counters["sidesBelowMiddleLU"] = middle - support::monoLoudness(split.side);
        report(state, "sidesFrom13LUBelowMiddle", std::abs(middle - support::monoLoudness(split.side) - 13), 7);
        report(state, "monoLossLU", support::integratedLoudness(sound) - middle, 4);
        // The spread of the loudness of three seconds, second by second: what a listener hears as the level moving.
        if (!levels.empty()) state.counters["shortTermRangeLU"] = std::ranges::max(levels) - std::ranges::min(levels);
    }
}
BENCHMARK(stageMix)
    ->ArgNames({"upgrades", "instruments", "way"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, kHighestStage, 1), {1, 0}, ways(false)})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// The same at the last stage with one instrument alone switched on, which then plays every note over the whole band.
void instrumentAlone(benchmark::State& state) {
    const support::MixStage stage = tappingStage(
        {.soundUpgrades = kHighestStage, .onlyInstrument = static_cast<int>(state.range(0))}, state.range(1));
    state.SetLabel(wayOf(state.range(1)).name);
    for (auto _ : state) {
        const support::StageMix played = support::recordStage(stage, 60s);
        reportNotes(state, played);
        report(state, "dBTP", support::truePeak(support::soundOf(played.mix)), kCeilingDbtp);
    }
}
BENCHMARK(instrumentAlone)
    ->ArgNames({"instrument", "way"})
    ->ArgsProduct({benchmark::CreateDenseRange(1, kHighestStage, 1), ways(false)})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// A minute of each way of tapping, then a few seconds untapped: how far the band as heard moves against the band
/// undipped within the gap between two notes, how often it comes back to full level while the player taps, and whether
/// it is back within five seconds of the last tap. At any pace that the player keeps, bursts included, the band must
/// sit still; tapping now and then, or at gaps longer than the longest pace, it may come back in the pauses.
void bandSwing(benchmark::State& state) {
    const support::TappingWay& way = wayOf(state.range(1));
    const support::MixStage stage =
        tappingStage({.soundUpgrades = static_cast<int>(state.range(0)), .undipped = true}, state.range(1));
    const bool steady = way.tapping != Tapping::NowAndThen &&
                        (way.tapping != Tapping::DrawnGaps || way.longestGap.count() <= kLongestKeptGapMs);
    state.SetLabel(way.name);
    for (auto _ : state) {
        const support::StageMix played = support::recordStage(stage, 60s);
        const support::BandSwing swing = support::bandSwing(played);
        state.counters["notes"] = static_cast<double>(played.noteStarts.size());
        state.counters["LUFS"] = support::integratedLoudness(support::soundOf(played.mix));
        state.counters["highestSwingDb"] = swing.highest;
        state.counters["rises"] = swing.rises;
        // A gap longer than the longest pace is a pause, after which the band may be back.
        state.counters["recoveriesInPauses"] = swing.recoveriesInPauses;
        std::size_t longestGap = 0;
        for (std::size_t note = 1; note < played.noteStarts.size(); ++note) {
            longestGap = std::max(longestGap, played.noteStarts[note] - played.noteStarts[note - 1]);
        }
        state.counters["longestGapS"] = static_cast<double>(longestGap) / engine::Recording::kSampleRate;
        if (steady) {
            report(state, "swingDb", swing.median, kHighestSwingDb);
            report(state, "fullRecoveries", swing.fullRecoveries, 0);
        } else {
            state.counters["swingDb"] = swing.median;
            state.counters["fullRecoveries"] = swing.fullRecoveries;
        }
        report(state, "underAfterStoppingDb", -swing.afterStopping, kBackAfterStoppingDb);
    }
}
BENCHMARK(bandSwing)
    ->ArgNames({"upgrades", "way"})
    ->ArgsProduct({{0, 7, kHighestStage}, ways(false)})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// A minute of each way of tapping and of nobody tapping, at each stage and size of party, with the instruments bought
/// switched on; and half a minute of tapping twice a second on the lawn and on the house.
void stageLoudness(benchmark::State& state) {
    const support::MixStage party{.soundUpgrades = static_cast<int>(state.range(0)),
                                  .partyUpgrades = static_cast<int>(state.range(1))};
    const support::MixStage stage = tappingStage(party, state.range(2));
    state.SetLabel(wayOf(state.range(2)).name);
    for (auto _ : state) {
        reportLoudness(state, support::soundOf(support::recordStage(stage, 60s).mix));
    }
}
BENCHMARK(stageLoudness)
    ->ArgNames({"upgrades", "party", "way"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, kHighestStage, 1), {0, 8, kLargestParty}, ways(true)})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// Half a minute of tapping twice a second, in time or not, on the lawn and on the house.
void lawnAndHouse(benchmark::State& state) {
    const support::MixStage stage{.soundUpgrades = static_cast<int>(state.range(0)),
                                  .partyUpgrades = static_cast<int>(state.range(1)),
                                  .place = state.range(2) != 0 ? support::kHouse : support::kLawn};
    for (auto _ : state) {
        reportLoudness(state, support::soundOf(support::recordStage(stage, 30s).mix));
    }
}
BENCHMARK(lawnAndHouse)
    ->ArgNames({"upgrades", "party", "house"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, kHighestStage, 1), {0, 8, kLargestParty}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// Three minutes on the beat, with the party's own crowd or, with `effects`, under the biggest crowd, a box, purchases
/// and vans.
void stagePeak(benchmark::State& state) {
    const support::MixStage stage{.soundUpgrades = static_cast<int>(state.range(0)),
                                  .partyUpgrades = static_cast<int>(state.range(1)),
                                  .instruments = state.range(2) != 0,
                                  .tapping = Tapping::OnTheBeat,
                                  .effects = state.range(3) != 0};
    for (auto _ : state) {
        const engine::Recording mix = support::recordStage(stage, 180s).mix;
        report(state, "dBTP", support::truePeak(support::soundOf(mix)), kCeilingDbtp);
        state.counters["samplePeakDbfs"] = 20 * std::log10(mix.peak());
    }
}
/// The last stage, where most sounds at once, with everything at once; with FIESTORA_SOAK set, every stage, party
/// size and choice of instruments, which takes some twenty minutes.
void peakStages(benchmark::internal::Benchmark* peaks) {
    peaks->ArgNames({"upgrades", "party", "instruments", "effects"});
    if (std::getenv("FIESTORA_SOAK") == nullptr) {
        peaks->ArgsProduct({{kHighestStage}, {kLargestParty}, {0, 1}, {1}});
        return;
    }
    peaks->ArgsProduct({benchmark::CreateDenseRange(0, kHighestStage, 1), {kLargestParty}, {0, 1}, {0, 1}});
    peaks->ArgsProduct({{0, kHighestStage}, {0, 5, 11}, {0, 1}, {0, 1}});
}
BENCHMARK(stagePeak)->Apply(peakStages)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bench
