#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../../BVShop/ShopRig.hpp"
#include "engine/core/Files.hpp"
#include "support/Folders.hpp"

namespace bvkit {
namespace {

using testing::IsEmpty;

// The metadata that names each record's backend is damaged after the launch has read the saves, and the player buys a
// pack: the store is told of the purchase once it is stored, without waiting for some later save of the game.
TEST(PurchaseOnDamagedMetadata, APurchaseIsStoredAndFinishedAtTheStoreOnEitherProfile) {
    for (const host::Profile profile : {host::Profile::Simulator, host::Profile::Phone}) {
        SCOPED_TRACE(profile == host::Profile::Phone ? "phone" : "simulator");
        const support::TemporaryDirectory data;
        {
            ShopRig rig({}, {.profile = profile, .data = data.path()});
            rig.open();
            rig.buyInStore("gems");
            rig.answer(1);
            rig.settle();
            EXPECT_EQ(rig.credits.getCredits("gem"), 10);
            EXPECT_THAT(rig.testStore().unfinished(), IsEmpty());

            rig.buyInStore("gems");
            rig.settle();
            engine::replaceFile(data.path() / "BVTableToDiskMetadata.db", std::string(4096, 'x'));
            rig.host.dialogs().answer(1);
            rig.host.wait(1s);
            EXPECT_EQ(rig.credits.getCredits("gem"), 20);
            EXPECT_THAT(rig.testStore().unfinished(), IsEmpty()) << "the store was not told of the purchase";
            EXPECT_TRUE(std::filesystem::exists(data.path() / "BVTableToDiskMetadata.db.bad"));
        }
        ShopRig rig({}, {.profile = profile, .data = data.path()});
        rig.open();
        rig.settle();
        EXPECT_EQ(rig.credits.getCredits("gem"), 20);
        EXPECT_EQ(rig.signals.size(), 0U) << "granted again";
    }
}

}  // namespace
}  // namespace bvkit
