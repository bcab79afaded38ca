// How the game sounds at each stage of the party, with the instruments bought switched on, mixed in memory: a minute
// each of tapping on the beat, tapping twice a second and not tapping; and the highest peak over three minutes of
// tapping on the beat.
#include <algorithm>
#include <cmath>
#include <cstdlib>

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
/// The mix while playing sits this loud, within two units, and peaks no higher.
constexpr double kTargetLufs = -18;
constexpr double kLufsWindow = 2;
constexpr double kCeilingDbtp = -1;

void reportMix(benchmark::State& state, const support::StageMix& onTheBeat) {
    const support::Sound sound = support::soundOf(onTheBeat.mix);
    const support::MidSide split = support::midSide(sound);
    const double middle = support::monoLoudness(split.mid);
    std::vector<double> levels = support::loudnessOverTime(sound);
    levels.erase(levels.begin(), levels.begin() + std::min<std::ptrdiff_t>(kFirstSecondsSkipped, std::ssize(levels)));
    state.counters["LUFS"] = support::integratedLoudness(sound);
    // The player's own note is at least level with the band.
    report(state, "noteBelowBandDb", -support::noteOverBand(onTheBeat), 0);
    state.counters["sidesBelowMiddleLU"] = middle - support::monoLoudness(split.side);
    // The spread of the loudness of three seconds, second by second: what a listener hears as the level moving.
    if (!levels.empty()) state.counters["shortTermRangeLU"] = std::ranges::max(levels) - std::ranges::min(levels);
}

void stageMix(benchmark::State& state) {
    const auto upgrades = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const support::StageMix onTheBeat = support::recordStage({upgrades, 0, true, Tapping::OnTheBeat}, 60s);
        const support::StageMix twice = support::recordStage({upgrades, 0, true, Tapping::TwiceASecond}, 60s);
        const support::StageMix idle = support::recordStage({upgrades, 0, true, Tapping::None}, 60s);
        reportMix(state, onTheBeat);
        const double tapping = support::integratedLoudness(support::soundOf(twice.mix));
        const double notTapping = support::integratedLoudness(support::soundOf(idle.mix));
        state.counters["LUFSTwiceASecond"] = tapping;
        state.counters["LUFSNotTapping"] = notTapping;
        report(state, "LUFSTwiceASecondFrom-18", std::abs(tapping - kTargetLufs), kLufsWindow);
        report(state, "LUFSNotTappingFrom-18", std::abs(notTapping - kTargetLufs), kLufsWindow);
        report(state, "dBTP",
               std::ranges::max({support::truePeak(support::soundOf(onTheBeat.mix)),
                                 support::truePeak(support::soundOf(twice.mix)),
                                 support::truePeak(support::soundOf(idle.mix))}),
               kCeilingDbtp);
    }
}
BENCHMARK(stageMix)->ArgName("upgrades")->DenseRange(0, kHighestStage, 1)->Iterations(1)->Unit(benchmark::kSecond);

/// Three minutes on the beat, with the party's own crowd or, with `effects`, under the biggest crowd, a box, purchases
/// and vans.
void stagePeak(benchmark::State& state) {
    const support::MixStage stage{.soundUpgrades = static_cast<int>(state.range(0)),
                                  .partyUpgrades = static_cast<int>(state.range(1)),
                                  .instruments = state.range(2) != 0,
                                  .tapping = Tapping::OnTheBeat,
                                  .effects = state.range(3) != 0};
    for (auto _ : state) {
        report(state, "dBTP", support::truePeak(support::soundOf(support::recordStage(stage, 180s).mix)), kCeilingDbtp);
    }
}
/// The last stage, where most sounds at once; with FIESTORA_SOAK set, every stage, party size and choice of
/// instruments, which takes some twenty minutes.
void peakStages(benchmark::internal::Benchmark* peaks) {
    peaks->ArgNames({"upgrades", "party", "instruments", "effects"});
    if (std::getenv("FIESTORA_SOAK") == nullptr) {
        peaks->ArgsProduct({{kHighestStage}, {kLargestParty}, {0, 1}, {0}});
        return;
    }
    peaks->ArgsProduct({benchmark::CreateDenseRange(0, kHighestStage, 1), {kLargestParty}, {0, 1}, {0, 1}});
    peaks->ArgsProduct({{0, kHighestStage}, {0, 5, 11}, {0, 1}, {0, 1}});
}
BENCHMARK(stagePeak)->Apply(peakStages)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bench
