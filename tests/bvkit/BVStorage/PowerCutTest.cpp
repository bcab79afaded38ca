// A power cut at any moment of the saves' writing keeps every step that was reported stored, and keeps each step
// whole: the shop's grant is one step of three records. The simulator's saves are files; the phone's are rows of two
// databases, written and synced by SQLite, which a cut never leaves malformed.
#include <tuple>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StorageRig.hpp"
#include "bvkit/BVStorage/BVTableToDisk.hpp"
#include "support/PowerCuts.hpp"
#include "support/SqliteFileCalls.hpp"

namespace bvkit {
namespace {

using support::DiskModel;

const std::vector<std::string> kGrant{"BVCreditsFile.json", "BVProductsFile.json", "BVShopGranted.json"};
constexpr int kSteps = 3;

using Cut = support::ProfileOnDisk;

support::TestOptions on(host::Profile profile, const std::filesystem::path& data, engine::FileCalls* calls = nullptr) {
    return {.profile = profile, .data = data, .fileCalls = calls, .threadless = calls != nullptr};
}

void writeStep(BVTableToDisk& store, int step) {
    for (const std::string& name : kGrant) {
        store.write({{"step", step}}, name);
    }
}

/// The step that each record holds after a launch over `data`; -1 for one that is missing.
std::vector<int> stepsFound(host::Profile profile, const std::filesystem::path& data) {
    StorageRig rig(on(profile, data));
    BVTableToDisk store(rig.core());
    std::vector<int> steps;
    for (const std::string& name : kGrant) {
        const std::optional<engine::Json> record = store.read(name);
        steps.push_back(record ? record->value("step", -1) : -1);
    }
    return steps;
}

class TableStorePowerCut : public testing::TestWithParam<Cut> {};

TEST_P(TableStorePowerCut, KeepsEveryStepReportedStoredAndEachStepWhole) {
    const auto [profile, model] = GetParam();
    const support::TemporaryDirectory data;
    {
        StorageRig rig(on(profile, data.path()));
        BVTableToDisk store(rig.core());
        writeStep(store, 0);
    }
    support::PowerCuts cuts(data.path());
    // The number of calls made when each step was reported stored.
    std::vector<std::size_t> reportedAt;
    {
        const support::SqliteFileCalls databases(cuts);
        StorageRig rig(on(profile, data.path(), &cuts));
        BVTableToDisk store(rig.core());
        for (int step = 1; step <= kSteps; ++step) {
            writeStep(store, step);
            store.whenStored([&] { reportedAt.push_back(cuts.calls()); });
            rig.step();
            rig.step();
        }
        ASSERT_EQ(reportedAt.size(), kSteps);
    }
    const std::vector<support::CrashState> states = cuts.states(model);
    ASSERT_GT(states.size(), 3 * kSteps);
    // Where the states were recorded: a database's journal names the journal of the commit over both of them by its
    // whole path.
    const std::filesystem::path& after = data.path();
    for (const support::CrashState& state : states) {
        const int reported =
            static_cast<int>(std::ranges::count_if(reportedAt, [&](std::size_t at) { return at <= state.calls; }));
        SCOPED_TRACE(fmt::format("cut after {} calls, the last \"{}\", with step {} reported stored", state.calls,
                                 state.lastCall, reported));
        state.applyTo(after);
        EXPECT_THAT(support::malformedDatabases(after), testing::IsEmpty());
        const std::vector<int> found = stepsFound(profile, after);
        EXPECT_EQ(std::ranges::count(found, found.front()), kGrant.size())
            << "a step split: " << fmt::format("{}", fmt::join(found, ", "));
        EXPECT_GE(found.front(), reported) << [&] {
            std::string listing;
            for (const auto& [name, text] : state.files)
                listing += name + ": " + text.substr(0, 60) + "\n";
            return listing;
        }();
    }
}

INSTANTIATE_TEST_SUITE_P(Models, TableStorePowerCut,
                         testing::Combine(testing::Values(host::Profile::Simulator, host::Profile::Phone),
                                          testing::ValuesIn(support::kDiskModels)),
                         [](const testing::TestParamInfo<Cut>& cut) { return support::nameOf(cut.param); });

}  // namespace
}  // namespace bvkit
