// The house with all twelve buildings: one step of its animation, and the building of its draw list.
#include "Limits.hpp"
#include "Stopwatch.hpp"
#include "drive/StepStats.hpp"
#include "support/SkeletonStage.hpp"

namespace {

using namespace std::chrono_literals;

struct FullHouse : support::SkeletonStage {
    FullHouse() { wait(10s); }

    engine::Ref<bvskel::BVSkeleton> house = startHouse(support::kBuildings.size());
};

/// The whole step of the engine, with the house's emitters, within a budget of 100 us.
void fullHouseStep(benchmark::State& state) {
    FullHouse host;
    drive::StepStats times;
    for ([[maybe_unused]] auto _ : state) {
        const bench::Stopwatch watch;
        host.step();
        times.add(watch.working());
    }
    state.counters["p99Ms"] = times.percentile(0.99).count();
    bench::report(state, "medianMs", times.percentile(0.5).count(), 0.1);
    state.counters["bones"] = static_cast<double>(host.house->bones().size());
    state.counters["images"] = static_cast<double>(host.house->numChildren());
}
BENCHMARK(fullHouseStep)->Unit(benchmark::kMicrosecond);

void fullHouseDrawList(benchmark::State& state) {
    FullHouse host;
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(host.buildDrawList());
    }
    state.counters["drawCalls"] = host.buildDrawList().drawCalls();
}
BENCHMARK(fullHouseDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
