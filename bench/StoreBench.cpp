// What it costs to store a step's records as files, as the simulator does: each written beside its place, a journal
// that names them, then moved in, with the folder synced where the order matters.
#include <chrono>

#include <fmt/format.h>

#include "Limits.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/BVTableToDisk.hpp"
#include "drive/StepStats.hpp"
#include "support/TestHost.hpp"

namespace bench {
namespace {

/// The records of a purchase: the balance, the product's count and the store's granted entry.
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
BENCHMARK(fileCommit)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
