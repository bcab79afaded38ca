// How loud the game plays at each stage of the party: a minute of tapping twice a second, mixed in memory.
#include <algorithm>

#include <benchmark/benchmark.h>

#include "support/StageMix.hpp"

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr int kFirstSecondsSkipped = 5;  // the guide and the band settle in

void reportMix(benchmark::State& state, const engine::Recording& recording) {
    const support::Sound sound = support::soundOf(recording);
    const support::MidSide split = support::midSide(sound);
    const double middle = support::monoLoudness(split.mid);
    std::vector<double> levels = support::loudnessOverTime(sound);
    levels.erase(levels.begin(), levels.begin() + std::min<std::ptrdiff_t>(kFirstSecondsSkipped, std::ssize(levels)));
    state.counters["LUFS"] = support::integratedLoudness(sound);
    state.counters["dBTP"] = support::truePeak(sound);
    state.counters["sidesBelowMiddleLU"] = middle - support::monoLoudness(split.side);
    // The spread of the loudness of three seconds, second by second: what a listener hears as the level moving.
    if (!levels.empty()) state.counters["shortTermRangeLU"] = std::ranges::max(levels) - std::ranges::min(levels);
}

void stageMix(benchmark::State& state) {
    const support::MixStage stage{.soundUpgrades = static_cast<int>(state.range(0)), .everything = state.range(1) != 0};
    for (auto _ : state) {
        reportMix(state, support::recordStage(stage, 60s));
    }
}
BENCHMARK(stageMix)
    ->ArgNames({"upgrades", "everything"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 14, 1), {0}})
    ->Args({0, 1})
    ->Args({14, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bench
