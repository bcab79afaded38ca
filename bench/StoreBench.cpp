// What it costs to store a step's records as files, as the simulator does: each written beside its place, a journal
// that names them, then moved in, with the folder synced where the order matters. And what the phone's commit of them
// into its two databases costs, off the frame, synced as SQLite's FULL and as its NORMAL. And the steps of the whole
// game while it buys in the store, which never wait for that commit.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "Comparison.hpp"
#include "Limits.hpp"
#include "Stopwatch.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVEconomy/BVCredits.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDB.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "bvkit/BVStorage/TableStore/TableCommit.hpp"
#include "bvkit/BVStorage/TableStore/TableRows.hpp"
#include "bvkit/ExternalLibraries/Sqlite.hpp"
#include "drive/StepStats.hpp"
#include "engine/device/Device.hpp"
#include "game/Constants.hpp"
#include "game/Managers/Economy.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "host/StandIns/StoreStandIn.hpp"
#include "support/Playthrough.hpp"
#include "support/Saves.hpp"
#include "support/TestHost.hpp"

namespace bench {
namespace {

using namespace std::chrono_literals;

/// The records of a purchase: the balance, the product's count and the store's granted entry, until they are stored.
/// The commit runs off the frame, which does not wait for it.
void fileCommit(benchmark::State& state) {
    support::TestHost host({.profile = host::Profile::Simulator});
    bvkit::BVCore core(host.runtime());
    bvkit::BVTableToDisk store(core);
    drive::StepStats times;
    for (int purchase = 1; state.KeepRunning(); ++purchase) {
        const auto start = std::chrono::steady_clock::now();
        store.write({{"kCreditHardCurrency", 100 + 10 * purchase}}, "BVCreditsFile.json");
        store.write({{"pack1", {{"purchaseCount", purchase}, {"sellingCount", 0}}}}, "BVProductsFile.json");
        store.write({{"granted", fmt::format("token{}", purchase)}}, "BVShopGranted.json");
        store.commit();
        times.add(std::chrono::steady_clock::now() - start);
    }
    state.counters["p99Ms"] = times.percentile(0.99).count();
    report(state, "medianMs", times.percentile(0.5).count(), 8);
}
BENCHMARK(fileCommit)->Iterations(900)->Unit(benchmark::kMillisecond);

/// The same records as one commit of the phone, into the store's databases, which the frame does not wait for. FULL
/// and NORMAL take turns, so that both meet the disk as it is at the time.
void phoneCommit(benchmark::State& state) {
    support::TestHost host({.profile = host::Profile::Phone});
    bvkit::BVCore core(host.runtime());
    bvkit::BVTableToDB database(core);
    const bvkit::TextTable& rows = database.database();
    const auto commitInto = [&](std::string_view folder, bvkit::TableSync sync) {
        const std::filesystem::path place = rows.path(engine::Directory::Documents).parent_path() / folder;
        std::filesystem::create_directories(place);
        return bvkit::CommitJob{.modulePath = std::string(bvkit::kTableToDBPath),
                                // A database of the same shape, as the metadata is.
                                .metadata = {{engine::Directory::Documents,
                                              {.path = place / "metadata.db",
                                               .schema = rows.schema(),
                                               .table = rows.tableName(),
                                               .calls = &rows.calls()}}},
                                .data = {{engine::Directory::Documents,
                                          {.path = place / "tables.db",
                                           .schema = rows.schema(),
                                           .table = rows.tableName(),
                                           .calls = &rows.calls()}}},
                                .sync = sync};
    };
    bvkit::CommitJob full = commitInto("full", bvkit::TableSync::Full);
    bvkit::CommitJob normal = commitInto("normal", bvkit::TableSync::Normal);
    drive::StepStats fullTimes;
    drive::StepStats normalTimes;
    const auto run = [&](bvkit::CommitJob& commit, int purchase, drive::StepStats& times) {
        const auto record = [](const char* name) {
            return bvkit::TableWrites::Key{name, engine::Directory::Documents};
        };
        commit.records = {
            {record("BVCreditsFile.json"), fmt::format(R"({{"kCreditHardCurrency":{}}})", 100 + 10 * purchase)},
            {record("BVProductsFile.json"), fmt::format(R"({{"pack1":{{"purchaseCount":{}}}}})", purchase)},
            {record("BVShopGranted.json"), fmt::format(R"({{"granted":"token{}"}})", purchase)}};
        const auto start = std::chrono::steady_clock::now();
        if (!bvkit::runTableCommit(commit).failed.empty()) state.SkipWithError("a commit failed");
        times.add(std::chrono::steady_clock::now() - start);
    };
    for (int purchase = 1; state.KeepRunning(); ++purchase) {
        run(full, purchase, fullTimes);
        run(normal, purchase, normalTimes);
    }
    state.counters["fullMedianMs"] = fullTimes.percentile(0.5).count();
    state.counters["fullP99Ms"] = fullTimes.percentile(0.99).count();
    state.counters["normalMedianMs"] = normalTimes.percentile(0.5).count();
    state.counters["normalP99Ms"] = normalTimes.percentile(0.99).count();
    state.counters["fullOverNormal"] = fullTimes.percentile(0.5).count() / normalTimes.percentile(0.5).count();
}
BENCHMARK(phoneCommit)->Iterations(200)->Unit(benchmark::kMillisecond);

/// The phone's store on SQLite's own file system, the baseline, against the same on ours, over the system's calls, in
/// turns, so that the machine's and the disk's changes of pace fall on both alike: in one, a purchase's commit into the
/// databases, synced as FULL; in the other, a new session's read of every record of a save of 60, as a launch makes it:
/// the database opened, checked whole and read.
class OnEitherFileSystem {
public:
    explicit OnEitherFileSystem(bool read) : read_(read), core_(host_.runtime()), database_(core_) {
        for (const bool own : {true, false}) {
            Store& store = own ? own_ : ours_;
            const bvkit::TextTable& rows = database_.database();
            engine::FileCalls* calls = own ? nullptr : &engine::systemFileCalls();
            const std::filesystem::path place =
                rows.path(engine::Directory::Documents).parent_path() / (own ? "own" : "ours");
            std::filesystem::create_directories(place);
            const auto file = [&](const char* name) {
                return bvkit::TextTableFile{
                    .path = place / name, .schema = rows.schema(), .table = rows.tableName(), .calls = calls};
            };
            store.commit = {.modulePath = std::string(bvkit::kTableToDBPath),
                            .metadata = {{engine::Directory::Documents, file("metadata.db")}},
                            .data = {{engine::Directory::Documents, file("tables.db")}},
                            .sync = bvkit::TableSync::Full};
            for (int record = 0; record < 60; ++record) {
                store.commit.records.emplace_back(
                    bvkit::TableWrites::Key{fmt::format("BVRecord{}.json", record), engine::Directory::Documents},
                    fmt::format(R"({{"record":{},"party":"{}"}})", record, std::string(400, 'x')));
            }
            engine::require(bvkit::runTableCommit(store.commit).failed.empty(), "the save was not stored");
        }
    }

    /// Milliseconds of one commit or read, on SQLite's own file system or on ours.
    double measure(bool own) {
        Store& store = own ? own_ : ours_;
        const auto start = std::chrono::steady_clock::now();
        if (read_) {
            const bvkit::TextTableFile& file = store.commit.data.at(engine::Directory::Documents);
            bvkit::SqliteConnection connection(file.path, file.calls);
            connection.checkIntegrity();
            if (bvkit::TableRows(connection, file.schema, file.table).all().size() != 60) failed_ = true;
        } else {
            ++store.purchase;
            store.commit.records.resize(3);
            store.commit.records[0].second = fmt::format(R"({{"kCreditHardCurrency":{}}})", 100 + store.purchase);
            if (!bvkit::runTableCommit(store.commit).failed.empty()) failed_ = true;
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    bool failed() const { return failed_; }

private:
    struct Store {
        bvkit::CommitJob commit;
        int purchase = 0;
    };
    bool read_;
    support::TestHost host_{{.profile = host::Profile::Phone}};
    bvkit::BVCore core_;
    bvkit::BVTableToDB database_;
    Store own_;
    Store ours_;
    bool failed_ = false;
};

void onOurFileSystem(benchmark::State& state, bool read) {
    OnEitherFileSystem stores(read);
    std::vector<double> own;
    std::vector<double> ours;
    Turns turns([&](bool baseline) {
        std::vector<double>& times = baseline ? own : ours;
        times.push_back(stores.measure(baseline));
        return times.back();
    });
    while (state.KeepRunning())
        turns.take();
    if (stores.failed()) state.SkipWithError("a commit or a read failed");
    std::ranges::sort(own);
    std::ranges::sort(ours);
    state.counters["ownMedianMs"] = own.at(own.size() / 2);
    state.counters["oursMedianMs"] = ours.at(ours.size() / 2);
    reportRatios(state, "oursOverOwn", turns.ratios(), 1.1);
}

void commitOnOurFileSystem(benchmark::State& state) {
    onOurFileSystem(state, false);
}
BENCHMARK(commitOnOurFileSystem)->Iterations(201)->Unit(benchmark::kMillisecond);

void newSessionReadOnOurFileSystem(benchmark::State& state) {
    onOurFileSystem(state, true);
}
BENCHMARK(newSessionReadOnOurFileSystem)->Iterations(301)->Unit(benchmark::kMillisecond);

/// The system's file calls, with every sync of a file or of a folder that much slower, the databases' and the test
/// store's own file's too, which stands for the platform store's books and is synced off the frame as they are kept. A
/// wait for a lock takes no time, as in every bench.
class SlowerSyncs final : public engine::FileCalls {
public:
    explicit SlowerSyncs(engine::Milliseconds slower) : slower_(slower) {}

    int syncData(int descriptor) override {
        std::this_thread::sleep_for(slower_);
        return engine::FileCalls::syncData(descriptor);
    }
    int syncFolder(const std::filesystem::path& folder) override {
        std::this_thread::sleep_for(slower_);
        return engine::FileCalls::syncFolder(folder);
    }
    void waitForLock(std::chrono::milliseconds /*time*/) override {}

private:
    engine::Milliseconds slower_;
};

/// Packs of diamonds bought in the test store, one after another: each step is timed from the player's yes until the
/// store has been told that the purchase is finished, and for a second after. In real time, so that the disk is as
/// slow against the frame as it is on a phone; the frame never waits for the purchase's commit.
void storePurchase(benchmark::State& state, host::Profile profile, engine::Milliseconds slower) {
    constexpr int kPurchases = 5;
    constexpr auto kStep = std::chrono::microseconds(1'000'000 / engine::kStepsPerSecond);
    SlowerSyncs calls(slower);
    drive::StepStats times;
    drive::StepStats clockTimes;
    for (auto _ : state) {
        support::Playthrough play(
            {.profile = profile, .pixels = {640, 1136}, .fileCalls = &calls, .awaitsWorkEachStep = false},
            support::saved(support::kEarlyParty));
        play.waitUntil([&play] { return play.game().screen() != nullptr; });
        play->wait(3s);
        auto& store = dynamic_cast<host::StoreStandIn&>(play->runtime().device().get<engine::GoogleBilling>());
        const bvkit::BVCredits& credits = play.game().economy().credits;
        play->tapFrame("bt_diamond_notpressed");
        play->wait(1s);
        for (int purchase = 1; purchase <= kPurchases; ++purchase) {
            const double diamonds = credits.getCredits(game::kCreditHardCurrency);
            play->tap(play->findFrame("bt_buywmoney_notpressed").at(0).shown.center());
            play.waitForText("no money is charged");
            play->dialogs().answer(1);
            auto next = std::chrono::steady_clock::now();
            int after = engine::kStepsPerSecond;
            for (int step = 0; after > 0; ++step) {
                const Stopwatch watch;
                play->step();
                times.add(watch.working());
                clockTimes.add(watch.onTheClock());
                if (store.sales() == purchase && store.unfinished().empty()) --after;
                if (step > 30 * engine::kStepsPerSecond) return state.SkipWithError("the store was never told");
                next += kStep;
                std::this_thread::sleep_until(next);
            }
            if (credits.getCredits(game::kCreditHardCurrency) <= diamonds) state.SkipWithError("nothing was granted");
        }
    }
    state.counters["medianMs"] = times.percentile(0.5).count();
    state.counters["p99Ms"] = times.percentile(0.99).count();
    state.counters["longestStepOnTheClockMs"] = clockTimes.percentile(1).count();
    report(state, "longestStepMs", times.percentile(1).count(), 4);
}
BENCHMARK_CAPTURE(storePurchase, phoneRealDisk, host::Profile::Phone, 0ms)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(storePurchase, phoneSyncs50msSlower, host::Profile::Phone, 50ms)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(storePurchase, simulatorRealDisk, host::Profile::Simulator, 0ms)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(storePurchase, simulatorSyncs50msSlower, host::Profile::Simulator, 50ms)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
