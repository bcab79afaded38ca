// How the game sounds at each stage of the party, mixed in memory: a minute of tapping on the beat, on every marker or
// now and then, with the instruments bought switched on or off, or at the last stage each instrument alone; how the
// band sits under a minute of tapping on every marker; half a minute each of not tapping and of tapping twice a second,
// on the lawn and on the house, for each size of party; and the highest peaks over three minutes of everything at once.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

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
/// The mix while playing sits this loud, within a unit and a half, and peaks no higher.
constexpr double kTargetLufs = -18;
constexpr double kLufsWindow = 1.5;
constexpr double kCeilingDbtp = -1;
constexpr double kLowestNoteBelowBandDb = 3;
/// A level modulation of broadband sound is heard from about a decibel.
constexpr double kHighestSwingDb = 1;

/// The player's own note is at least level with the band as heard, and no tap's far below it.
void reportNotes(benchmark::State& state, const support::StageMix& played) {
    state.counters["notes"] = static_cast<double>(played.noteStarts.size());
    state.counters["highestCombo"] = played.highestCombo;
    const support::NotesOverBand notes = support::notesOverBand(played);
    report(state, "noteBelowBandDb", -notes.median, 0);
    report(state, "lowestNoteBelowBandDb", -notes.lowest, kLowestNoteBelowBandDb);
    state.counters["flatNoteBelowBandDb"] = -notes.flatMedian;
}

Tapping onTheBeat(std::int64_t nowAndThen) {
    return nowAndThen != 0 ? Tapping::NowAndThen : Tapping::OnTheBeat;
}

/// A minute on the beat: on every marker, so that the combo climbs to the denser songs, or (`nowAndThen`) some fourteen
/// times, with the combo at 1 and the first song throughout.
void stageMix(benchmark::State& state) {
    const support::MixStage stage{.soundUpgrades = static_cast<int>(state.range(0)),
                                  .instruments = state.range(1) != 0,
                                  .tapping = onTheBeat(state.range(2))};
    for (auto _ : state) {
        const support::StageMix played = support::recordStage(stage, 60s);
        const support::Sound sound = support::soundOf(played.mix);
        const support::MidSide split = support::midSide(sound);
        std::vector<double> levels = support::loudnessOverTime(sound);
        levels.erase(levels.begin(),
                     levels.begin() + std::min<std::ptrdiff_t>(kFirstSecondsSkipped, std::ssize(levels)));
        const double loudness = support::integratedLoudness(sound);
        state.counters["LUFS"] = loudness;
        report(state, "From-18", std::abs(loudness - kTargetLufs), kLufsWindow);
        reportNotes(state, played);
        state.counters["sidesBelowMiddleLU"] = support::monoLoudness(split.mid) - support::monoLoudness(split.side);
        // The spread of the loudness of three seconds, second by second: what a listener hears as the level moving.
        if (!levels.empty()) state.counters["shortTermRangeLU"] = std::ranges::max(levels) - std::ranges::min(levels);
        report(state, "dBTP", support::truePeak(sound), kCeilingDbtp);
    }
}
BENCHMARK(stageMix)
    ->ArgNames({"upgrades", "instruments", "nowAndThen"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, kHighestStage, 1), {1, 0}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// The same at the last stage with one instrument alone switched on, which then plays every note over the whole band.
void instrumentAlone(benchmark::State& state) {
    const support::MixStage stage{.soundUpgrades = kHighestStage,
                                  .onlyInstrument = static_cast<int>(state.range(0)),
                                  .tapping = onTheBeat(state.range(1))};
    for (auto _ : state) {
        const support::StageMix played = support::recordStage(stage, 60s);
        reportNotes(state, played);
        report(state, "dBTP", support::truePeak(support::soundOf(played.mix)), kCeilingDbtp);
    }
}
BENCHMARK(instrumentAlone)
    ->ArgNames({"instrument", "nowAndThen"})
    ->ArgsProduct({benchmark::CreateDenseRange(1, kHighestStage, 1), {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// A minute on every marker, then a few seconds untapped: how far the band as heard moves against the band undipped
/// within the gap between two notes (the median gap's swing is held), how often it comes back to full level while the
/// player taps, and whether it has come back once they stop.
void bandSwing(benchmark::State& state) {
    const support::MixStage stage{
        .soundUpgrades = static_cast<int>(state.range(0)), .tapping = Tapping::OnTheBeat, .undipped = true};
    for (auto _ : state) {
        const support::StageMix played = support::recordStage(stage, 60s);
        const support::BandSwing swing = support::bandSwing(played);
        state.counters["notes"] = static_cast<double>(played.noteStarts.size());
        report(state, "swingDb", swing.median, kHighestSwingDb);
        state.counters["highestSwingDb"] = swing.highest;
        report(state, "fullRecoveries", swing.fullRecoveries, 0);
        state.counters["afterStoppingDb"] = swing.afterStopping;
    }
}
BENCHMARK(bandSwing)->ArgNames({"upgrades"})->Arg(7)->Arg(kHighestStage)->Iterations(1)->Unit(benchmark::kSecond);

/// Not tapping, and tapping twice a second on the lawn and on the house, with the instruments bought switched on.
void stageLoudness(benchmark::State& state) {
    const support::MixStage stage{.soundUpgrades = static_cast<int>(state.range(0)),
                                  .partyUpgrades = static_cast<int>(state.range(1))};
    const std::pair<const char*, support::MixStage> ways[] = {
        {"notTapping",
         {.soundUpgrades = stage.soundUpgrades, .partyUpgrades = stage.partyUpgrades, .tapping = Tapping::None}},
        {"lawn", stage},
        {"house",
         {.soundUpgrades = stage.soundUpgrades, .partyUpgrades = stage.partyUpgrades, .place = support::kHouse}}};
    for (auto _ : state) {
        for (const auto& [name, way] : ways) {
            const engine::Recording mix = support::recordStage(way, 30s).mix;
            const support::Sound sound = support::soundOf(mix);
            const double loudness = support::integratedLoudness(sound);
            state.counters[std::string("LUFS-") + name] = loudness;
            report(state, (std::string(name) + "From-18").c_str(), std::abs(loudness - kTargetLufs), kLufsWindow);
            report(state, (std::string(name) + "DBTP").c_str(), support::truePeak(sound), kCeilingDbtp);
        }
    }
}
BENCHMARK(stageLoudness)
    ->ArgNames({"upgrades", "party"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, kHighestStage, 1), {0, 8, kLargestParty}})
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
