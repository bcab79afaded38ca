#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShopRig.hpp"
#include "bvkit/ExternalLibraries/Sqlite.hpp"
#include "support/Folders.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Another program holds the saves through the launch, so the game starts from nothing and may not write over them.
TEST(ShopUnreadSave, APurchaseMadeWhileTheSavesCannotBeReadStaysUnfinishedAndIsGrantedOnceOntoThem) {
    const support::TemporaryDirectory data;
    {
        ShopRig rig({}, {.data = data.path()});
        rig.open();
        rig.buyInStore("gems");
        rig.answer(1);
        EXPECT_EQ(rig.credits.getCredits("gem"), 10);
    }
    {
        std::optional<SqliteConnection> holder(std::in_place, data.path() / "tables.db");
        holder->execute("BEGIN EXCLUSIVE");
        ShopRig rig({}, {.data = data.path()});
        rig.open();
        rig.settle();
        rig.buyInStore("gems");
        rig.answer(1);
        EXPECT_THAT(rig.signals, ElementsAre("bought gems"));
        EXPECT_EQ(rig.testStore().unfinished().size(), 1U);
        holder.reset();
        rig.host.wait(1s);
        EXPECT_EQ(rig.testStore().unfinished().size(), 1U);
    }
    for (const int grants : {1, 0}) {
        ShopRig rig({}, {.data = data.path()});
        rig.open();
        rig.settle();
        EXPECT_EQ(rig.signals.size(), grants);
        EXPECT_EQ(rig.credits.getCredits("gem"), 20);
        EXPECT_THAT(rig.testStore().unfinished(), IsEmpty());
    }
}

}  // namespace
}  // namespace bvkit
