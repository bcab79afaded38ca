// The game in a real window, with a real (silent) sound device and the machine's clock.
#include <csignal>
#include <ctime>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "Comparison.hpp"
#include "drive/StepStats.hpp"
#include "engine/render/DrawList.hpp"
#include "game/DisplayConfig.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "host/DesktopHost.hpp"
#include "support/Saves.hpp"
#include "support/Tapping.hpp"
#include "support/VirtualDisplay.hpp"

namespace bench {
namespace {

using namespace engine;

constexpr Size kPixels{640, 1136};

/// Measured in a child process, so that the graphics driver is still to be loaded when the game is launched.
double megabytesWithABareWindow() {
    if (const pid_t child = fork(); child != 0) {
        int status = 0;
        waitpid(child, &status, 0);
        return WEXITSTATUS(status);
    }
    host::Window window(host::Window::Kind::OnScreen, "Bare", kPixels);
    DrawList list;
    list.begin(kPixels, {0, 0, kPixels.width, kPixels.height});
    list.addQuad({}, {}, {0, 0, kPixels.width, kPixels.height}, {}, kWhite);
    window.renderer().draw(list);
    window.renderer().present();
    _exit(static_cast<int>(std::min(drive::residentMegabytes(), 255.0)));
}

/// One launch of a game that owns everything: it loads, is tapped for some seconds, and is then minimised.
void desktopRun(benchmark::State& state) {
    constexpr Seconds kPlayed = 12s, kMinimised = 3s;
    const support::VirtualDisplay display;
    const support::TemporaryDirectory saves;
    { const support::Playthrough seeding({.data = saves.path()}, support::saved(support::kFullParty)); }
    const double bareMegabytes = megabytesWithABareWindow();

    while (state.KeepRunning()) {
        // What loading the program and its libraries takes counts towards the launch.
        const SystemClock sinceLaunch;
        support::Process({support::programDirectory() / "fiestora", "--version"}).wait();
        host::DesktopHost host({.title = "Fiestora",
                                .data = saves.path(),
                                .resources = {support::resourceDirectory()},
                                .pixels = kPixels,
                                .display = game::displayConfig});
        host.showLaunchImage({"Default-568h@2x.png"});
        report(state, "firstFrameMs", sinceLaunch.monotonic().count(), 400);
        const game::Fiestora game(host.runtime());
        state.counters["startUpDoneMs"] = sinceLaunch.monotonic().count();

        Runtime& runtime = host.runtime();
        runtime.timers().every(100ms, [&] {
            runtime.touch(TouchPhase::Began, support::kLawn);
            runtime.touch(TouchPhase::Ended, support::kLawn);
        });
        std::jthread minimised;
        runtime.timers().after(kPlayed, [&] {
            state.counters["gameMb"] = drive::residentMegabytes();
            runtime.suspend();
            minimised = std::jthread([&] {
                std::this_thread::sleep_for(500ms);
                const std::clock_t before = std::clock();
                std::this_thread::sleep_for(kMinimised);
                const double busy = static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
                report(state, "minimisedCpuPercent", 100 * busy / kMinimised.count(), 1);
                kill(getpid(), SIGTERM);
            });
        });
        host.run();
    }
    report(state, "mbOverBareWindow", state.counters["gameMb"] - bareMegabytes, 100);
}
BENCHMARK(desktopRun)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
