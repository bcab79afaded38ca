/*
 * Records the file calls of one session that buys a pack, then rebuilds the data folder as each
 * possible power cut would have left it and launches the game over it. Every launch must agree
 * with the store's own count of sales. The whole test runs once for each disk model.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "ShopRig.hpp"
#include "support/Folders.hpp"
#include "support/PowerCuts.hpp"

namespace bvkit {
namespace {

using support::DiskModel;

class ShopPowerCut : public testing::TestWithParam<DiskModel> {};

// On the simulator, whose saves are files. The store is another machine: its records outlive the cut as they stand.
TEST_P(ShopPowerCut, APurchaseFinishedAtTheStoreIsGrantedOnceAfterAPowerCutAtAnyMoment) {
    const support::TemporaryDirectory data;
    support::PowerCuts cuts(data.path(), {"TestStore.json"});
    const auto simulator = [&data](engine::FileCalls* calls) {
        return support::TestOptions{.profile = host::Profile::Simulator, .data = data.path(), .fileCalls = calls};
    };
    {
        ShopRig rig({}, simulator(&cuts));
        rig.open();
        rig.settle();
        rig.buyInStore("gems");
        rig.answer(1);
        // Both asserts prove that the recorded session got as far as the finish, so the states
        // cover the whole purchase.
        ASSERT_EQ(rig.credits.getCredits("gem"), 10);
        ASSERT_TRUE(rig.testStore().unfinished().empty());
    }
    const std::vector<support::CrashState> states = cuts.states(GetParam());
    ASSERT_GT(states.size(), 5U);
    for (const support::CrashState& state : states) {
        SCOPED_TRACE(fmt::format("cut after {} calls, the last \"{}\"", state.calls, state.lastCall));
        state.applyTo(data.path());
        // Without recorded calls, this launch's own writes add nothing to `cuts`.
        ShopRig rig({}, simulator(nullptr));
        rig.open();
        rig.settle();
        // With no sale in the store's records this expects 0 gems, and with one it expects 10, so
        // a lost grant fails as surely as a double one.
        EXPECT_EQ(rig.credits.getCredits("gem"), 10 * rig.testStore().sales());
        EXPECT_TRUE(rig.testStore().unfinished().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ShopPowerCut, testing::Values(DiskModel::StrictPosix, DiskModel::Ext4Ordered),
                         [](const testing::TestParamInfo<DiskModel>& model) { return support::nameOf(model.param); });

}  // namespace
}  // namespace bvkit
