#include <functional>
#include <string>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShopRig.hpp"
#include "support/DiskFaults.hpp"
#include "support/FaultyCalls.hpp"
#include "support/Folders.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

engine::Json grantedPurchases(ShopRig& rig) {
    return engine::member(rig.tables.readObject(GrantedPurchases::kFileName), "granted");
}

// The test store's file fails just as the game tells it that a purchase is finished, so the store forgets the finish
// and delivers the purchase again, in a restore and at the next launch, as a platform store does with a finish that did
// not reach it.
TEST(ShopLostFinish, APurchaseThatTheStoreDeliversAgainAfterLosingItsFinishIsGrantedOnce) {
    struct Case {
        std::string name;
        std::string product;
        std::string credit;
        double amount;
        /// Up to the store's record of the delivery, which its file keeps.
        std::function<void(ShopRig&)> deliver;
    };
    const auto buy = [](std::string_view name) {
        return [name](ShopRig& rig) {
            rig.buyInStore(name);
            rig.settle();
            rig.host.dialogs().answer(1);
            // The store hears the answer, and keeps the sale in its file.
            rig.host.step();
        };
    };
    const Case cases[] = {
        {"a pack of gems", "gems", "gem", 10, buy("gems")},
        {"the removal of ads", "noAds", "noAds", 1, buy("noAds")},
        {"a restore of the removal of ads", "noAds", "noAds", 1,
         [](ShopRig& rig) {
             rig.credits.deleteCredits("noAds");
             rig.shop->restore();
         }},
    };
    for (const auto& [name, product, credit, amount, deliver] : cases) {
        SCOPED_TRACE(name);
        const support::TemporaryDirectory data;
        if (name.starts_with("a restore")) {
            ShopRig rig({}, {.data = data.path()});
            rig.open();
            buy("noAds")(rig);
            rig.settle();
        }
        {
            support::ReadOnly storeFile{.within = support::isTestStoreFile};
            support::FaultyCalls calls(storeFile.rule());
            ShopRig rig({}, {.data = data.path(), .fileCalls = &calls});
            rig.open();
            rig.settle();
            deliver(rig);
            storeFile.shut = true;
            rig.settle();
            ASSERT_GT(storeFile.refused, 0);
            EXPECT_THAT(rig.signals, ElementsAre("bought " + product));
            EXPECT_EQ(rig.credits.getCredits(credit), amount);
            EXPECT_EQ(rig.testStore().unfinished().size(), 1U) << "the store lost the finish";
            EXPECT_EQ(grantedPurchases(rig).size(), 1U);
            // The player restores their purchases in the same session, and the store delivers again what it owns.
            rig.host.wait(10s);
            rig.shop->restore();
            rig.settle();
            EXPECT_THAT(rig.signals, ElementsAre("bought " + product));
            EXPECT_EQ(rig.credits.getCredits(credit), amount);
        }
        for (const int launch : {1, 2}) {
            SCOPED_TRACE(fmt::format("launch {} after", launch));
            ShopRig rig({}, {.data = data.path()});
            rig.open();
            rig.settle();
            EXPECT_THAT(rig.signals, IsEmpty());
            EXPECT_EQ(rig.credits.getCredits(credit), amount);
            EXPECT_THAT(rig.testStore().unfinished(), IsEmpty());
            EXPECT_THAT(grantedPurchases(rig), IsEmpty());
            EXPECT_FALSE(rig.isBusy());
        }
    }
}

}  // namespace
}  // namespace bvkit
