
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShopRig.hpp"
#include "engine/core/Background.hpp"
#include "support/DiskFaults.hpp"
#include "support/Folders.hpp"

namespace bvkit {
namespace {

using host::Profile;
using testing::ElementsAre;
using testing::IsEmpty;

/// Steps until `done`, for at most two seconds, each waiting for the work off the frame before it, as the driver's do.
template <typename Done>
void stepAsTheDriver(ShopRig& rig, const Done& done) {
    for (int step = 0; step < 120 && !done(); ++step) {
        rig.host.runtime().background().awaitIdle();
        rig.host.step();
    }
}

// Every sync of the disk takes as long as the test wants, as on a slow phone.
TEST(ShopSlowDisk, NoStepAfterAPurchaseWaitsForItsCommitAndTheStoreHearsOfItOnlyOnceItIsStored) {
    for (const Profile profile : {Profile::Phone, Profile::Simulator}) {
        SCOPED_TRACE(profile == Profile::Phone ? "phone" : "simulator");
        // The test store's own file stands for another program's.
        support::HeldSyncs syncs([](const std::filesystem::path& path) { return !support::isTestStoreFile(path); });
        ShopRig rig({}, {.profile = profile, .fileCalls = &syncs, .awaitsWorkEachStep = false});
        rig.open();
        rig.settle();
        rig.buyInStore("gems");
        rig.settle();
        rig.host.dialogs().answer(1);
        // The store keeps its books of the sale on a disk of its own, and tells the game a few steps later.
        stepAsTheDriver(rig, [&rig] { return rig.testStore().sales() > 0; });
        rig.host.runtime().background().awaitIdle();
        ASSERT_THAT(rig.signals, IsEmpty());
        syncs.hold();
        rig.host.wait(1s);
        ASSERT_TRUE(syncs.awaitSync()) << "no commit reached the disk";
        // Two seconds of play while the purchase's records are on their way.
        rig.host.wait(2s);
        EXPECT_EQ(rig.credits.getCredits("gem"), 10);
        EXPECT_THAT(rig.signals, ElementsAre("bought gems"));
        EXPECT_EQ(rig.testStore().unfinished().size(), 1U) << "finished before it was stored";

        syncs.release();
        // The disk catches up.
        stepAsTheDriver(rig, [&rig] { return !rig.isBusy(); });
        EXPECT_THAT(rig.testStore().unfinished(), IsEmpty());
        EXPECT_FALSE(rig.isBusy());
        EXPECT_EQ(syncs.outwaited(), 0) << "a step waited for the disk";
    }
}

// The test store's own file, which stands for the platform store's books, is synced as slowly as the test wants. The
// game plays on while the store keeps its books, and hears of the purchase once they have it.
TEST(ShopSlowDisk, NoStepOfAPurchaseWaitsForTheStoresOwnFile) {
    for (const Profile profile : {Profile::Phone, Profile::Simulator}) {
        SCOPED_TRACE(profile == Profile::Phone ? "phone" : "simulator");
        const support::TemporaryDirectory data;
        const support::TestOptions options{.profile = profile, .data = data.path()};
        {
            support::HeldSyncs syncs(support::isTestStoreFile);
            support::TestOptions held = options;
            held.fileCalls = &syncs;
            held.awaitsWorkEachStep = false;
            ShopRig rig({}, held);
            rig.open();
            rig.settle();
            rig.buyInStore("gems");
            rig.settle();
            rig.host.runtime().background().awaitIdle();
            syncs.hold();
            rig.host.dialogs().answer(1);
            rig.host.wait(1s);
            EXPECT_EQ(syncs.outwaited(), 0) << "a step waited for the store's file";
            ASSERT_TRUE(syncs.awaitSync()) << "the store's file was never synced";
            EXPECT_THAT(rig.signals, IsEmpty()) << "granted before the store's books had the sale";
            EXPECT_TRUE(rig.isBusy());

            syncs.release();
            stepAsTheDriver(rig, [&rig] { return rig.testStore().unfinished().empty(); });
            EXPECT_THAT(rig.signals, ElementsAre("bought gems"));
            EXPECT_EQ(rig.credits.getCredits("gem"), 10);
            // The game goes at once, while the store's file is still on its way to having the finish.
        }
        ShopRig rig({}, options);
        rig.open();
        rig.settle();
        EXPECT_THAT(rig.signals, IsEmpty()) << "delivered again";
        EXPECT_EQ(rig.credits.getCredits("gem"), 10);
        EXPECT_THAT(rig.testStore().unfinished(), IsEmpty());
        EXPECT_EQ(rig.testStore().sales(), 1);
        EXPECT_FALSE(rig.isBusy());
    }
}

}  // namespace
}  // namespace bvkit
