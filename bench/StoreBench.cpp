// What it costs to store a step's records as files, as the simulator does: each written beside its place, a journal
// that names them, then moved in, with the folder synced where the order matters. And what the phone's commit of them
// into its two databases costs, off the frame, synced as SQLite's FULL and as its NORMAL.
#include <chrono>

#include <fmt/format.h>

#include "Limits.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/BVTableToDB.hpp"
#include "bvkit/BVStorage/BVTableToDisk.hpp"
#include "bvkit/BVStorage/TableCommit.hpp"
#include "drive/StepStats.hpp"
#include "support/TestHost.hpp"

namespace bench {
namespace {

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
    const bvkit::BVTableToDiskCommon& rows = database.database();
    const auto commitInto = [&](std::string_view folder, bvkit::TableSync sync) {
        const std::filesystem::path place = rows.path(engine::Directory::Documents).parent_path() / folder;
        std::filesystem::create_directories(place);
        bvkit::TableCommit commit{
            .data = {.path = place / "tables.db", .schema = rows.schema(), .table = rows.tableName()},
            // A database of the same shape, as the metadata is.
            .metadata = {.path = place / "metadata.db", .schema = rows.schema(), .table = rows.tableName()},
            .modulePath = std::string(bvkit::kTableToDBPath),
            .sync = sync};
        return commit;
    };
    bvkit::TableCommit full = commitInto("full", bvkit::TableSync::Full);
    bvkit::TableCommit normal = commitInto("normal", bvkit::TableSync::Normal);
    drive::StepStats fullTimes;
    drive::StepStats normalTimes;
    const auto run = [&](bvkit::TableCommit& commit, int purchase, drive::StepStats& times) {
        commit.rows = {{"BVCreditsFile.json", fmt::format(R"({{"kCreditHardCurrency":{}}})", 100 + 10 * purchase)},
                       {"BVProductsFile.json", fmt::format(R"({{"pack1":{{"purchaseCount":{}}}}})", purchase)},
                       {"BVShopGranted.json", fmt::format(R"({{"granted":"token{}"}})", purchase)}};
        const auto start = std::chrono::steady_clock::now();
        if (bvkit::runTableCommit(commit)) state.SkipWithError("a commit failed");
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

}  // namespace
}  // namespace bench
