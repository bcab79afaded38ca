// Prints the simulated player's timeline, by which the economy is tuned, and what each relic does to it.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "game/Util.hpp"
#include "support/SimulatedPlayer.hpp"

namespace {

using game::formatHugeNumber;
using game::ItemType;
using game::newTimeLabel;
using support::SimulatedPlayer;

// Whatever is neither a party nor a tap upgrade is shown as a van, and so would be a type added
// later.
std::string_view kindOf(ItemType type) {
    if (type == ItemType::PartyUpgradable) return "party";
    return type == ItemType::TapUpgradable ? "sound" : "van";
}

void print(const support::Timeline& timeline) {
    // The heading and the rows share this format, which keeps the columns in line when a width
    // changes.
    constexpr std::string_view kRow = "{:>10}  {:<5} {:>2}  {:<26} {:>10} {:>10} {:>5}\n";
    fmt::print(kRow, "time", "kind", "", "first bought or affordable", "price", "guests/s", "taps");
    for (const support::Milestone& step : timeline.milestones) {
        fmt::print(kRow, newTimeLabel(step.time), kindOf(step.type), step.model, step.name,
                   formatHugeNumber(step.price), formatHugeNumber(step.guestsPerSecond),
                   fmt::format("{:.0f}%", 100 * step.tapShare));
    }
    fmt::print("{} purchases; the longest wait of the first hour is {:.0f} s.\n", timeline.purchases,
               timeline.longestWaitInFirstHour.count());
    // The shares are fractions of one: 0.25 is printed as 25.
    fmt::print("From the tenth minute to the Time Machine, taps bring {:.0f} to {:.0f}% of the income.\n",
               100 * timeline.lowestTapShare, 100 * timeline.highestTapShare);
}

void economyTimeline(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
        SimulatedPlayer player;
        print(player.playUntil(player.economy().party.getNumModels()));
    }
}
// With the count left open, Google Benchmark would choose it by itself, and the timeline would be
// printed once for every iteration.
BENCHMARK(economyTimeline)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The lyre, the glasses and the spirits work on the combo, time travel and boxes, which this player does without.
void economyWithRelic(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
        SimulatedPlayer player;
        // The arguments count relics from 1 and the list from 0, so argument 4 picks the entry at
        // index 3. An argument of 0 would make `at` throw.
        const game::RelicInfo& relic = player.economy().relics.info.at(state.range(0) - 1);
        // Has to come before playUntil, so that both times in the label include the relic's effect
        // from the first purchase on.
        relic.performAction(player.economy().settings);
        const support::Timeline& timeline = player.playUntil(SimulatedPlayer::kTimeMachine);
        state.SetLabel(
            fmt::format("{}: model 5 after {}, the Time Machine after {}", relic.name,
                        newTimeLabel(timeline.timeOf(ItemType::PartyUpgradable, 5)),
                        newTimeLabel(timeline.timeOf(ItemType::PartyUpgradable, SimulatedPlayer::kTimeMachine))));
    }
}
// Each number is a run of its own with a new player, so no relic's effect carries over to the
// next.
BENCHMARK(economyWithRelic)->ArgsProduct({{1, 2, 4, 5, 8, 9}})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
