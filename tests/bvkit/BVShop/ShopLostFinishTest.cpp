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

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

engine::Json grantedPurchases(ShopRig& rig) {
    return engine::member(rig.tables.readObject(GrantedPurchases::kFileName), "granted");
}

/// The next two launches over `data` grant nothing more, and leave nothing unfinished at the store.
void expectGrantedOnceInLaterLaunches(const fs::path& data, const std::string& credit, double amount) {
    for (const int launch : {1, 2}) {
        SCOPED_TRACE(fmt::format("launch {} after", launch));
        ShopRig rig({}, {.data = data});
        rig.open();
        rig.settle();
        EXPECT_THAT(rig.signals, IsEmpty());
        EXPECT_EQ(rig.credits.getCredits(credit), amount);
        EXPECT_THAT(rig.testStore().unfinished(), IsEmpty());
        EXPECT_THAT(grantedPurchases(rig), IsEmpty());
        EXPECT_FALSE(rig.isBusy());
    }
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
        expectGrantedOnceInLaterLaunches(data.path(), credit, amount);
    }
}

// The store's file fails from the sale's finish on, and the player buys again before the store has heard how the
// finish's write went: that write fails beside the next one, still under way, which may fail too. Until a write that
// holds the finish is kept, the store lists the sale unfinished, so that the shop keeps it among the granted ones and
// does not grant it again when the store, having lost the finish, delivers it at the next launch. When the next write
// is kept, it holds the finish, and the store has the sale finished.
TEST(ShopLostFinish, AFinishWhoseWriteFailsBesideALaterOneIsListedUnfinishedAndGrantedOnce) {
    struct Case {
        std::string product;
        std::string id;
        std::string credit;
        double amount;
        /// The finish's write fails, and the next is kept.
        bool laterWriteKept;
    };
    const Case cases[] = {{"noAds", ShopRig::kNoAdsId, "noAds", 1, false},
                          {"gems", ShopRig::kGemsId, "gem", 10, false},
                          {"noAds", ShopRig::kNoAdsId, "noAds", 1, true}};
    for (const auto& [product, id, credit, amount, laterWriteKept] : cases) {
        SCOPED_TRACE(fmt::format("{}, the later write {}", product, laterWriteKept ? "kept" : "failing"));
        const support::TemporaryDirectory data;
        {
            support::ReadOnly storeFile{.within = support::isTestStoreFile};
            support::FaultyCalls calls(
                [&, rule = storeFile.rule(), kept = laterWriteKept](support::FileCall call, const fs::path& path) {
                    const int code = rule(call, path);
                    // The write fails at its open; what it removes before goes unchecked.
                    if (code != 0 && kept && call == support::FileCall::OpenToWrite) storeFile.shut = false;
                    return code;
                });
            ShopRig rig({}, {.data = data.path(), .fileCalls = &calls});
            rig.open();
            rig.settle();
            rig.buyInStore(product);
            rig.settle();
            rig.host.dialogs().answer(1);
            // The store keeps the sale in its file.
            rig.host.step();
            storeFile.shut = true;
            // The grant is stored, and the shop finishes the sale.
            for (int step = 0; step < 60 && !rig.testStore().unfinished().empty(); ++step)
                rig.host.step();
            ASSERT_THAT(rig.testStore().unfinished(), IsEmpty());
            rig.buyInStore("once");
            rig.host.dialogs().answer(1);
            rig.settle();
            ASSERT_GT(storeFile.refused, 0);
            EXPECT_EQ(rig.credits.getCredits(credit), amount);
            EXPECT_EQ(rig.testStore().unfinished().contains(id), !laterWriteKept);
            EXPECT_EQ(grantedPurchases(rig).size(), laterWriteKept ? 1U : 2U);
        }
        expectGrantedOnceInLaterLaunches(data.path(), credit, amount);
    }
}

}  // namespace
}  // namespace bvkit
