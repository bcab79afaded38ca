// What the whole game costs at its busiest: every model owned, and ten taps a second.
#include <atomic>
#include <thread>

#include <fmt/format.h>

#include "Comparison.hpp"
#include "Stopwatch.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "drive/StepStats.hpp"
#include "game/Managers/Economy.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "support/Saves.hpp"
#include "support/SyncHook.hpp"
#include "support/Tapping.hpp"

namespace bench {
namespace {

using namespace engine;

constexpr int kStepsPerTap = kStepsPerSecond / 10;

/// How the miss of a longest step adds up in time: it took that much longer once.
constexpr InTime kOnce{.occurrences = 1};

/// The same for what 99 of a hundred of the iterations' steps stay within.
InTime inOneStepOfAHundred(const benchmark::State& state) {
    return {.occurrences = static_cast<double>(state.iterations()) / 100};
}

class BusyParty : public support::Playthrough {
public:
    /// `alsoSaved` adds to the saves before the first launch; what changes the files goes through `calls` when given.
    explicit BusyParty(Prepare alsoSaved = {}, host::Profile profile = host::Profile::Phone,
                       engine::FileCalls* calls = nullptr)
        : Playthrough(
              {.profile = profile, .pixels = {640, 1136}, .fileCalls = calls, .awaitsWorkEachStep = false},
              [save = support::saved(rich()), alsoSaved = std::move(alsoSaved)](support::TestHost& host) mutable {
                  save(host);
                  if (alsoSaved) alsoSaved(host);
              }) {
        // No interstitial is to cover the menu that is being measured.
        game().economy().credits.setCredits(game::kCreditNoAds, 1);
        waitUntil([this] { return game().screen() != nullptr; });
        host().wait(3s);
    }

    /// One step, with its tap and its draw list.
    void step() {
        if (tapping && ++steps_ % kStepsPerTap == 0) host().tap(support::kLawn);
        host().step();
        drawCalls = std::max(drawCalls, host().buildDrawList().drawCalls());
    }

    /// Adds the time of a step that begins with `input` to the figures: what it took on the clock, and without the
    /// time that the machine kept it waiting for a core, which the limits hold.
    void timeStep(const Callback& input = {}) {
        const Stopwatch watch;
        call(input);
        step();
        times.add(watch.working());
        clockTimes.add(watch.onTheClock());
    }

    void open(std::string_view button) {
        host().tapFrame(button);
        host().wait(1s);
    }

    bool tapping = true;
    int drawCalls = 0;
    drive::StepStats times;
    drive::StepStats clockTimes;

private:
    static support::SavedParty rich() {
        support::SavedParty party = support::kFullParty;
        party.guests = 1e60;
        return party;
    }

    int steps_ = 0;
};

void measureSteps(benchmark::State& state, BusyParty& party) {
    while (state.KeepRunning())
        party.timeStep();
    report(state, "medianMs", party.times.percentile(0.5).count(), 0.3);
    report(state, "p99Ms", party.times.percentile(0.99).count(), 1, inOneStepOfAHundred(state));
    report(state, "drawCalls", party.drawCalls, 40);
}

void busyStep(benchmark::State& state) {
    BusyParty party;
    measureSteps(state, party);
}
BENCHMARK(busyStep)->Iterations(120 * kStepsPerSecond)->Unit(benchmark::kMillisecond);

void busyStepUnderTheAchievements(benchmark::State& state) {
    BusyParty party;
    party.open("bt_achievements_notpressed");
    measureSteps(state, party);
}
BENCHMARK(busyStepUnderTheAchievements)->Iterations(60 * kStepsPerSecond)->Unit(benchmark::kMillisecond);

void busyFrameAgainstPlainSdl(benchmark::State& state) {
    BusyParty party;
    SDL_Renderer* renderer = party->renderer().native();
    PlainSdl plain(renderer);
    const DrawList* list = nullptr;
    const auto frame = [&] {
        party.step();
        list = &party->draw();
    };
    compareFrames(
        state, renderer, frame, [&] { plain.draw(*list); }, 1.25);
}
BENCHMARK(busyFrameAgainstPlainSdl)->Iterations(300)->Unit(benchmark::kMillisecond);

/// Opens the party shop and gives the place of its first price.
Point openThePartyShop(BusyParty& party) {
    party.tapping = false;
    party.open("bt_menu_partystuff_notpressed");
    return party->findFrame("bt_buywguests_notpressed").at(0).shown.center();
}

/// The system's file calls, but for the folder syncs, which do nothing: the same build as if it never made the names
/// of its files durable. A wait for a lock takes no time, as in every bench.
class NoFolderSyncs final : public engine::FileCalls {
public:
    int syncFolder(const std::filesystem::path&) override { return 0; }
    void waitForLock(std::chrono::milliseconds) override {}
};

/// The steps of play of every launch that a benchmark measured, taken together.
struct PlaySteps {
    void add(const BusyParty& party) {
        steps.merge(party.times);
        clockSteps.merge(party.clockTimes);
    }
    void report(benchmark::State& state) const {
        state.counters["p99Ms"] = steps.percentile(0.99).count();
        state.counters["longestStepOnTheClockMs"] = clockSteps.percentile(1).count();
        bench::report(state, "longestStepMs", steps.percentile(1).count(), 4, kOnce);
    }

    drive::StepStats steps;
    drive::StepStats clockSteps;
};

/// The simulator's build twice, and between them the same build without folder syncs, side by side: each launched
/// and then stepped in turn, so that the machine's changes of pace fall on all three alike. What the build's two
/// figures differ by shows how far the machine alone moves their ratio to the third's.
class BesideNoFolderSyncs {
    // Made before the games that call it, and so let go of after them.
    NoFolderSyncs noSyncs_;

public:
    struct Game {
        engine::FileCalls* calls = nullptr;
        std::optional<BusyParty> party;
        Point button;
        /// Of what `each` ran for it, without the time that the machine kept it waiting for a core.
        engine::Milliseconds time{};
    };

    /// Launches the three, with the party shop open, starting with the one that `turn` names.
    explicit BesideNoFolderSyncs(int turn) {
        games[1].calls = &noSyncs_;
        each(turn, [](Game& game) {
            game.party.emplace(BusyParty::Prepare{}, host::Profile::Simulator, game.calls);
            game.button = openThePartyShop(*game.party);
        });
    }

    /// Runs `work` for each, starting with the one that `offset` names, and adds its time to that game's.
    template <typename Work>
    void each(int offset, const Work& work) {
        for (std::size_t place = 0; place < games.size(); ++place) {
            Game& game = games.at((place + static_cast<std::size_t>(offset)) % games.size());
            const Stopwatch watch;
            work(game);
            game.time += watch.working();
        }
    }

    /// Suspends each, and gives one figure of each to `turns`.
    template <typename Figure>
    void suspend(int turn, Turns& turns, const Figure& figure) {
        each(turn, [](Game& game) {
            (*game.party)->runtime().suspend();
            game.party->step();
        });
        turns.add(figure(games[0]), figure(games[1]), figure(games[2]));
    }

    /// The build, the build without folder syncs, the build again.
    std::array<Game, 3> games;
};

/// Every tap buys a unit, which is saved. The phone stores its saves on a thread of its own; the simulator, whose saves
/// are files, has them written, synced and put in place off the frame as well.
void stepThatBuys(benchmark::State& state, host::Profile profile) {
    constexpr int kStepsPerTurn = 100;
    PlaySteps all;
    drive::StepStats synced;
    const auto bought = [&](BusyParty& party, double before) {
        const double count = party.game().economy().party.getPurchasedUpgradesCount() - before;
        if (count != kStepsPerTurn) state.SkipWithError("not every tap bought");
        all.add(party);
    };
    const auto purchases = [](BusyParty& party) { return party.game().economy().party.getPurchasedUpgradesCount(); };
    if (profile == host::Profile::Phone) {
        for (auto _ : state)
            for (int turn = 0; turn < 3; ++turn) {
                BusyParty party({}, profile);
                const Point button = openThePartyShop(party);
                const double before = purchases(party);
                for (int step = 0; step < kStepsPerTurn; ++step)
                    party.timeStep([&] { party->tap(button); });
                party->runtime().suspend();
                party.step();
                bought(party, before);
                synced.merge(party.times);
            }
        state.counters["medianMs"] = synced.percentile(0.5).count();
        all.report(state);
        return;
    }
    Turns turns;
    for (auto _ : state)
        for (int turn = 0; turn < 12; ++turn) {
            BesideNoFolderSyncs side(turn);
            std::array<double, 3> before{};
            for (std::size_t game = 0; game < before.size(); ++game)
                before.at(game) = purchases(*side.games.at(game).party);
            for (int step = 0; step < kStepsPerTurn; ++step)
                side.each(step, [](BesideNoFolderSyncs::Game& game) {
                    game.party->timeStep([&] { (*game.party)->tap(game.button); });
                });
            side.suspend(turn, turns, [](const BesideNoFolderSyncs::Game& game) {
                return game.party->times.percentile(0.5).count();
            });
            for (std::size_t game = 0; game < before.size(); ++game)
                bought(*side.games.at(game).party, before.at(game));
            synced.merge(side.games[0].party->times);
            synced.merge(side.games[2].party->times);
        }
    state.counters["medianMs"] = synced.percentile(0.5).count();
    all.report(state);
    reportRatios(state, "folderSyncCost", turns.ratios(), 1.15, kStepsPerTurn);
}
BENCHMARK_CAPTURE(stepThatBuys, phone, host::Profile::Phone)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stepThatBuys, simulator, host::Profile::Simulator)->Iterations(1)->Unit(benchmark::kMillisecond);

/// A minute of play on the simulator, whose saves are files: tapping, with a purchase every two seconds, then a
/// suspend, from the launch on, beside the same without folder syncs. A session's time is that of its own launch,
/// steps and suspend.
void simulatorSession(benchmark::State& state) {
    PlaySteps all;
    std::vector<double> synced;
    Turns turns;
    for (auto _ : state)
        for (int turn = 0; turn < 8; ++turn) {
            BesideNoFolderSyncs side(turn);
            side.each(turn, [](BesideNoFolderSyncs::Game& game) { game.party->tapping = true; });
            for (int step = 0; step < 60 * kStepsPerSecond; ++step)
                side.each(step, [step](BesideNoFolderSyncs::Game& game) {
                    game.party->timeStep([&] {
                        if (step % (2 * kStepsPerSecond) == 0) (*game.party)->tap(game.button);
                    });
                });
            side.suspend(turn, turns, [](const BesideNoFolderSyncs::Game& game) { return game.time.count(); });
            for (const BesideNoFolderSyncs::Game& game : side.games)
                all.add(*game.party);
            synced.push_back(side.games[0].time.count());
            synced.push_back(side.games[2].time.count());
        }
    std::ranges::sort(synced);
    report(state, "medianSessionMs", synced.at(synced.size() / 2), 10'000,
           {.occurrences = static_cast<double>(synced.size())});
    all.report(state);
    reportRatios(state, "folderSyncCost", turns.ratios(), 1.15);
}
BENCHMARK(simulatorSession)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Records of an earlier session that this one reads for the first time while it plays.
constexpr int kEarlierRecords = 20;
constexpr int kStepsBetweenFirstReads = 30;

std::string earlierRecord(int number) {
    return fmt::format("earlier{}", number);
}

/// Holds the first price of the party shop, which keeps buying, each unit saved, and now and then reads a record that
/// it has not read yet, as a promotion or the high scores do. A disk that is slower to sync must not slow the frame.
void holdingAPrice(benchmark::State& state, engine::Milliseconds slowerSync) {
    // Outlives the party, whose commits may sync as it leaves.
    std::atomic<int> syncs = 0;
    support::SyncHook slowDisk;
    BusyParty party(
        [written = false](support::TestHost& host) mutable {
            if (std::exchange(written, true)) return;
            bvkit::BVCore core(host.runtime());
            bvkit::BVTableToDisk store(core);
            for (int number = 0; number < kEarlierRecords; ++number) {
                store.write({{"number", number}}, earlierRecord(number));
            }
        },
        host::Profile::Phone, &slowDisk);
    bvkit::BVTableToDisk& store = party.game().library().tableToDisk();
    const Point button = openThePartyShop(party);
    const game::ModelsManager& models = party.game().economy().party;
    const double before = models.getPurchasedUpgradesCount();
    slowDisk.hook([slowerSync, &syncs] {
        ++syncs;
        std::this_thread::sleep_for(slowerSync);
    });
    party->down(button);
    // In real time, so that the disk is as slow against the frame as it is on a phone.
    auto nextStep = std::chrono::steady_clock::now();
    drive::StepStats firstReads;
    int read = 0;
    for (int step = 1; state.KeepRunning(); ++step) {
        if (step % kStepsBetweenFirstReads == 0 && read < kEarlierRecords) {
            const Stopwatch watch;
            const std::optional<Json> record = store.read(earlierRecord(read));
            firstReads.add(watch.working());
            if (!record || record->value("number", -1) != read) state.SkipWithError("a record of earlier was lost");
            ++read;
        }
        party.timeStep();
        nextStep += std::chrono::microseconds(1'000'000 / kStepsPerSecond);
        std::this_thread::sleep_until(nextStep);
    }
    party->up(button);
    party->runtime().suspend();
    const double bought = models.getPurchasedUpgradesCount() - before;
    if (bought < 7 * static_cast<double>(state.iterations()) / kStepsPerSecond) state.SkipWithError("too few bought");
    state.counters["bought"] = bought;
    state.counters["syncs"] = syncs.load();
    state.counters["longestStepOnTheClockMs"] = party.clockTimes.percentile(1).count();
    report(state, "p99Ms", party.times.percentile(0.99).count(), 4, inOneStepOfAHundred(state));
    report(state, "longestStepMs", party.times.percentile(1).count(), 4, kOnce);
    report(state, "longestFirstReadMs", firstReads.percentile(1).count(), 4, kOnce);
}
BENCHMARK_CAPTURE(holdingAPrice, realDisk, 0ms)->Iterations(10 * kStepsPerSecond)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(holdingAPrice, syncs20msSlower, 20ms)
    ->Iterations(10 * kStepsPerSecond)
    ->Unit(benchmark::kMillisecond);

void timeTravel(benchmark::State& state) {
    BusyParty party;
    party.tapping = false;
    party.open("bt_timetravel_notpressed");
    party->tapText("LET'S!");
    while (state.KeepRunning())
        party.timeStep();
    if (party.game().economy().party.getPurchasedUpgradesCount() > 0) state.SkipWithError("no time travel took place");
    report(state, "longestStepMs", party.times.percentile(1).count(), 50, kOnce);
}
BENCHMARK(timeTravel)->Iterations(10 * kStepsPerSecond)->Unit(benchmark::kMillisecond);

/// An iteration is a minute.
void eightHours(benchmark::State& state) {
    constexpr int kMinutesPerHour = 60;
    const int hours = static_cast<int>(state.max_iterations / kMinutesPerHour);
    BusyParty party;
    std::vector<double> megabytes;
    std::vector<std::size_t> mostNodes;
    for (int minute = 0; state.KeepRunning(); ++minute) {
        if (minute % kMinutesPerHour == 0) mostNodes.push_back(0);
        for (int step = 0; step < 60 * kStepsPerSecond; ++step)
            party.step();
        mostNodes.back() = std::max(mostNodes.back(), host::countNodes(party->runtime()));
        megabytes.push_back(drive::residentMegabytes());
        if ((minute + 1) % kMinutesPerHour == 0) progress("eightHours", "hour", (minute + 1) / kMinutesPerHour, hours);
    }
    report(state, "growthMb", megabytes.back() - megabytes.at(kMinutesPerHour - 1), 5);
    state.counters["nodesFirstHour"] = static_cast<double>(mostNodes.front());
    state.counters["nodesLastHour"] = static_cast<double>(mostNodes.back());
}
BENCHMARK(eightHours)->Iterations(8 * 60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
