#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShopRig.hpp"
#include "engine/core/Background.hpp"
#include "support/DiskFaults.hpp"
#include "support/SqliteFileCalls.hpp"

namespace bvkit {
namespace {

using host::Profile;
using testing::ElementsAre;
using testing::IsEmpty;

// Every sync of the disk takes as long as the test wants, as on a slow phone.
TEST(ShopSlowDisk, NoStepAfterAPurchaseWaitsForItsCommitAndTheStoreHearsOfItOnlyOnceItIsStored) {
    for (const Profile profile : {Profile::Phone, Profile::Simulator}) {
        SCOPED_TRACE(profile == Profile::Phone ? "phone" : "simulator");
        // The test store's own file stands for another program's.
        support::HeldSyncs syncs([](const std::filesystem::path& path) { return !support::isTestStoreFile(path); });
        std::optional<support::SqliteFileCalls> databaseSyncs;
        if (profile == Profile::Phone) databaseSyncs.emplace(syncs);
        ShopRig rig({}, {.profile = profile, .fileCalls = &syncs, .awaitsWorkEachStep = false});
        rig.open();
        rig.settle();
        rig.buyInStore("gems");
        rig.settle();
        syncs.hold();
        rig.host.dialogs().answer(1);
        rig.host.wait(1s);
        ASSERT_TRUE(syncs.awaitSync()) << "no commit reached the disk";
        // Two seconds of play while the purchase's records are on their way.
        rig.host.wait(2s);
        EXPECT_EQ(rig.credits.getCredits("gem"), 10);
        EXPECT_THAT(rig.signals, ElementsAre("bought gems"));
        EXPECT_EQ(rig.testStore().unfinished().size(), 1U) << "finished before it was stored";

        syncs.release();
        // The disk catches up: each step waits for the commits before it, as the driver's do.
        for (int step = 0; step < 12; ++step) {
            rig.host.runtime().background().awaitIdle();
            rig.host.step();
        }
        EXPECT_THAT(rig.testStore().unfinished(), IsEmpty());
        EXPECT_FALSE(rig.isBusy());
        EXPECT_EQ(syncs.outwaited(), 0) << "a step waited for the disk";
    }
}

}  // namespace
}  // namespace bvkit
