// The simulator's saves are files. A power cut at any moment of their writing keeps every step that was reported
// stored, and keeps each step whole: the shop's grant is one step of three records.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "StorageRig.hpp"
#include "bvkit/BVStorage/BVTableToDisk.hpp"
#include "support/PowerCuts.hpp"

namespace bvkit {
namespace {

using support::DiskModel;

const std::vector<std::string> kGrant{"BVCreditsFile.json", "BVProductsFile.json", "BVShopGranted.json"};
constexpr int kSteps = 3;

support::TestOptions simulatorOn(const std::filesystem::path& data, engine::FileCalls* calls = nullptr) {
    return {.profile = host::Profile::Simulator, .data = data, .fileCalls = calls};
}

void writeStep(BVTableToDisk& store, int step) {
    for (const std::string& name : kGrant) {
        store.write({{"step", step}}, name);
    }
}

/// The step that each record holds after a launch over `data`; -1 for one that is missing.
std::vector<int> stepsFound(const std::filesystem::path& data) {
    StorageRig rig(simulatorOn(data));
    BVTableToDisk store(rig.core());
    std::vector<int> steps;
    for (const std::string& name : kGrant) {
        const std::optional<engine::Json> record = store.read(name);
        steps.push_back(record ? record->value("step", -1) : -1);
    }
    return steps;
}

class TableStorePowerCut : public testing::TestWithParam<DiskModel> {};

TEST_P(TableStorePowerCut, KeepsEveryStepReportedStoredAndEachStepWhole) {
    const support::TemporaryDirectory data;
    {
        StorageRig rig(simulatorOn(data.path()));
        BVTableToDisk store(rig.core());
        writeStep(store, 0);
    }
    support::PowerCuts cuts(data.path());
    // The number of calls made when each step was reported stored.
    std::vector<std::size_t> reportedAt;
    {
        StorageRig rig(simulatorOn(data.path(), &cuts));
        BVTableToDisk store(rig.core());
        for (int step = 1; step <= kSteps; ++step) {
            writeStep(store, step);
            store.whenStored([&] { reportedAt.push_back(cuts.calls()); });
            rig.step();
            rig.step();
        }
        ASSERT_EQ(reportedAt.size(), kSteps);
    }
    const std::vector<support::CrashState> states = cuts.states(GetParam());
    ASSERT_GT(states.size(), 3 * kSteps);
    const support::TemporaryDirectory after;
    for (const support::CrashState& state : states) {
        const int reported =
            static_cast<int>(std::ranges::count_if(reportedAt, [&](std::size_t at) { return at <= state.calls; }));
        SCOPED_TRACE(fmt::format("cut after {} calls, the last \"{}\", with step {} reported stored", state.calls,
                                 state.lastCall, reported));
        state.applyTo(after.path());
        const std::vector<int> found = stepsFound(after.path());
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

INSTANTIATE_TEST_SUITE_P(Models, TableStorePowerCut, testing::Values(DiskModel::StrictPosix, DiskModel::Ext4Ordered),
                         [](const testing::TestParamInfo<DiskModel>& model) { return support::nameOf(model.param); });

}  // namespace
}  // namespace bvkit
