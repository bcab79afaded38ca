// The house with all twelve buildings: one step of its animation, and the building of its draw list.
#include <benchmark/benchmark.h>

#include "support/SkeletonStage.hpp"

namespace {

using namespace std::chrono_literals;

struct FullHouse : support::SkeletonStage {
    FullHouse() { wait(10s); }

    engine::Ref<bvskel::BVSkeleton> house = startHouse(support::kBuildings.size());
};

/// The whole step of the engine, with the house's emitters. The budget is 100 us.
void fullHouseStep(benchmark::State& state) {
    FullHouse host;
    for ([[maybe_unused]] auto _ : state) {
        host.step();
    }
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
