// The driver's program as a script has it: its memory while it draws a long session.
#include <nlohmann/json.hpp>

#include "Limits.hpp"
#include "engine/core/Json.hpp"
#include "support/Folders.hpp"
#include "support/Process.hpp"

namespace bench {
namespace {

/// A new party past its loading screen, drawn for a second and then for the rest of a minute.
void driverDrawingAMinute(benchmark::State& state) {
    std::vector<double> peaks;
    while (state.KeepRunning()) {
        const support::TemporaryDirectory saves;
        support::Process driver({support::programDirectory() / "fiestora-drive", "--data", saves.path()},
                                {.input = "wait 10000\nrender 1000\nstats\nrender 59000\nstats\nquit\n"});
        while (const auto line = driver.readLine()) {
            const auto answer = engine::parseJson(*line);
            if (const auto peak = answer ? engine::numberAt(*answer, "peakRssMb") : std::nullopt) {
                peaks.push_back(*peak);
            }
        }
        if (driver.wait() != 0 || peaks.size() != 2) return state.SkipWithError("the driver did not draw its minute");
    }
    state.counters["firstSecondPeakMb"] = peaks.at(0);
    state.counters["minutePeakMb"] = peaks.at(1);
    report(state, "minuteOverFirstSecondMb", peaks.at(1) - peaks.at(0), 5);
}
BENCHMARK(driverDrawingAMinute)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
