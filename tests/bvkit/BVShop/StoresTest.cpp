/*
 * Runs purchases through scripted Apple and Amazon stores and through the dummy store, and checks
 * what the shop grants, signals, logs and sends to the verifier. The test plays the platform: it
 * starts a purchase through the rig, hands an outcome to the store's deliver, then settles the rig
 * so that pending work is done before anything is checked. A scripted store must be provided
 * before the rig is opened, because opening is what makes the shop look for it. The last two tests
 * cover the choice of store at start-up and the way to the store page.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShopRig.hpp"
#include "bvkit/BVShop/BVStoreRedirector.hpp"
#include "engine/device/RateAppPopup.hpp"
#include "support/Folders.hpp"
#include "support/LoopbackServer.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using State = StoreTransaction::State;

// The order of construction matters: the base is built first, then the store member puts the
// scripted store into the device, and only then does the body open the shop and list the gems for
// sale.
struct AppleRig : ShopRig {
    explicit AppleRig(std::string verifierUrl = {}, const support::TestOptions& options = {})
        : ShopRig({.androidBundle = "a&b", .store = {.apple = true}}, options) {
        open(std::move(verifierUrl));
        store.list({{.productIdentifier = kGemsId, .price = 2}});
    }

    ScriptedAppleStore& store = provide<engine::StoreService, ScriptedAppleStore>();
};

TEST(AppleStore, AReceiptIsSentAsEscapedBytesAndAnUnreadableOneIsGrantedAllTheSame) {
    support::LoopbackServer server;
    server.reply("/apple", {.body = R"({"valid": true})"});
    AppleRig rig(server.url());
    // Hex pairs between the angle brackets become bytes and the text after them is kept, so the
    // first receipt is 0A 1B 2C 3D followed by "7", sent as %0A%1B%2C%3D7. In the second one "g"
    // is no hex digit, so the receipt cannot be turned into bytes.
    for (const char* receipt : {"<0a1b 2c3d>7", "<0g>"}) {
        rig.buyInStore("gems");
        rig.store.deliver({.state = State::Purchased, .productIdentifier = ShopRig::kGemsId, .receipt = receipt});
        // The store takes the purchase back, which ends the wait, once the grant is stored.
        EXPECT_TRUE(rig.isBusy());
        rig.settle();
        EXPECT_FALSE(rig.isBusy());
    }
    // Two purchases but one request: the unreadable receipt fails before anything is sent, and
    // shows up as the one verification error instead.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].body,
              "packageName=a%26b&receipt=%0A%1B%2C%3D7&productId=game.iap.hardcurrency.pack1&state=purchasing");
    EXPECT_THAT(rig.errors(), ElementsAre(testing::StartsWith("Failed to verify iap: ")));
    EXPECT_THAT(rig.lines("purchaseHit", {"price", "currency"}), ElementsAre("0|USD"));
    // Both purchases are granted, at 10 gems each.
    EXPECT_EQ(rig.credits.getCredits("gem"), 20);
    EXPECT_THAT(rig.store.calls, testing::Contains("finish " + std::string(ShopRig::kGemsId)).Times(2));
}

TEST(AppleStore, ARefusalEndsTheWaitAtOnceAndIsReportedOnce) {
    AppleRig rig;
    rig.store.open = false;
    for (const bool restoring : {false, true, true}) {
        restoring ? rig.shop->restore() : rig.buyInStore("gems");
        EXPECT_FALSE(rig.isBusy());
        EXPECT_EQ(rig.alertTitle(), "Store unavailable");
        rig.answer(1);
    }
    // Long enough for a wait left running by one of the refusals to end as well; it would add a
    // fourth signal to the three.
    rig.host.wait(91s);
    EXPECT_THAT(rig.signals, ElementsAre("not bought", "not bought", "not bought"));
    // One start comes from opening the rig and one from each of the three attempts. No purchase or
    // restore is passed on to a store that is closed.
    EXPECT_EQ(rig.store.calls, std::vector<std::string>(4, "init apple"));
}

TEST(AppleStore, APurchaseOfAnUnknownProductIsAnErrorAndIsFinished) {
    AppleRig rig;
    rig.buyInStore("gems");
    // Delivering from a timer step makes the error come up inside the host's loop, where
    // takeUnhandledErrors collects it, and not in the body of this test.
    rig.host.runtime().timers().nextStep(
        [&] { rig.store.deliver({.state = State::Purchased, .productIdentifier = "ghost"}); });
    rig.settle();
    EXPECT_THAT(rig.host.takeUnhandledErrors(),
                ElementsAre("ERROR : BVShop : transactionComplete - product for id ghost not found!"));
    // The finish names the id that was delivered, not the product that was asked for.
    EXPECT_THAT(rig.store.calls, ElementsAre("init apple", "purchase game.iap.hardcurrency.pack1", "finish ghost"));
    EXPECT_FALSE(rig.isBusy());
}

// The game goes between the grant of a purchase and its finish, so the store, which cannot list what is unfinished,
// delivers it again at the next launch: the entry that tells it granted stays until the store has been told that it is
// finished.
TEST(AppleStore, APurchaseDeliveredAgainAfterTheGameWentBeforeItsFinishIsGrantedOnce) {
    // Outlives the rigs below, so each new rig on this directory stands for another launch of the
    // same game.
    const support::TemporaryDirectory data;
    const StoreTransaction sale{.state = State::Purchased, .productIdentifier = ShopRig::kGemsId, .receipt = "<0a1b>"};
    {
        AppleRig rig({}, {.data = data.path()});
        rig.buyInStore("gems");
        rig.store.deliver(sale);
        // Steps one at a time and stops at the first step that shows the credits, because settling
        // would run on to the finish. The limit of 60 keeps a grant that never comes from hanging
        // the test.
        for (int step = 0; step < 60 && rig.credits.getCredits("gem") == 0; ++step)
            rig.host.step();
        ASSERT_EQ(rig.credits.getCredits("gem"), 10);
        EXPECT_THAT(rig.store.calls, Not(Contains(testing::StartsWith("finish"))));
    }
    // In the first pass the repeated sale is finished without a second grant, so the gems stay at
    // 10. In the second pass nothing is delivered, and the shop must neither grant nor finish
    // anything from what it has stored.
    for (const bool delivered : {true, false}) {
        SCOPED_TRACE(delivered ? "the launch after" : "the launch after that");
        AppleRig rig({}, {.data = data.path()});
        rig.settle();
        if (delivered) rig.store.deliver(sale);
        rig.settle();
        EXPECT_EQ(rig.credits.getCredits("gem"), 10);
        EXPECT_THAT(rig.signals, IsEmpty());
        EXPECT_EQ(std::ranges::count(rig.store.calls, "finish " + std::string(ShopRig::kGemsId)), delivered ? 1 : 0);
        EXPECT_FALSE(rig.isBusy());
    }
}

// Keeps the callback that init receives, so a test can send outcomes at moments of its choosing;
// purchase and restore only note that they were asked. Until init has run, deliver is empty and
// calling it throws std::bad_function_call.
struct ScriptedAmazon final : engine::AmazonPurchasing {
    void init(std::function<void(const Outcome&)> callback) override { deliver = std::move(callback); }
    void loadItems(const ProductIds&, ProductsListener) override {}
    void purchase(const std::string& productId) override { asked.push_back(productId); }
    void restore() override { asked.emplace_back("restore"); }

    std::function<void(const Outcome&)> deliver;
    std::vector<std::string> asked;
};

TEST(AmazonStore, AnEntitlementArrivesAsAPurchaseAndIsVerifiedAsARestore) {
    support::LoopbackServer server;
    server.reply("/amazon", {.body = R"({"valid": true})"});
    ShopRig rig({.store = {.amazon = true, .bypassOnlineProducts = true}});
    ScriptedAmazon& store = rig.provide<engine::AmazonPurchasing, ScriptedAmazon>();
    rig.open(server.url());
    rig.buyInStore("gems");
    store.deliver({.prodId = ShopRig::kGemsId, .status = "FAILED"});
    // A success that follows a failure for the same product is still granted, although purchase
    // was called only once.
    store.deliver({.prodId = ShopRig::kGemsId, .status = "SUCCESSFUL"});
    rig.settle();
    rig.shop->restore();
    store.deliver({.userId = "u=1", .purchaseToken = "t+", .prodId = ShopRig::kNoAdsId, .status = "ALREADY_ENTITLED"});
    rig.settle();

    EXPECT_THAT(store.asked, ElementsAre(ShopRig::kGemsId, "restore"));
    EXPECT_THAT(rig.signals, ElementsAre("not bought gems", "bought gems", "bought noAds"));
    ASSERT_EQ(server.requests().size(), 2);
    // This outcome carried no user id and no token, so nothing stands before the ampersand.
    EXPECT_EQ(server.requests()[0].body, "&state=purchasing");
    EXPECT_EQ(server.requests()[1].body, "userId=u%3D1&purchaseToken=t%2B&state=restoring");
    EXPECT_THAT(rig.lines("purchaseHit", {"price"}), IsEmpty());
}

TEST(BVDummyStore, SellsThroughAnAlertAndRestoresWhatIsNotConsumable) {
    ShopRig rig({.debug = true, .store = {.google = true, .dummystore = true}});
    int suspends = 0;
    const Subscription counting = rig.core.onSuspendOrExit([&] { ++suspends; });
    rig.open();
    for (const int button : {1, 0}) {
        rig.buyInStore("gems");
        rig.host.wait(4s);
        EXPECT_EQ(rig.alertTitle(), "BVDummyStore");
        rig.answer(button);
    }
    rig.shop->restore();
    rig.host.wait(1s);

    // Gems are consumable and must not come back with the restore: a further "bought gems" would
    // be one element too many for this match.
    EXPECT_THAT(rig.signals, testing::UnorderedElementsAre("bought gems", "not bought gems", "bought noAds",
                                                           "bought once", "bought unlisted"));
    EXPECT_EQ(rig.shop->getLocalizedIAPPrice(ShopRig::kGemsId), "R$ 12,34");
    EXPECT_EQ(suspends, 2);
    EXPECT_THAT(rig.host.journal().entries("attributionStart"), IsEmpty());
}

TEST(BVShopTransaction, ABuildMustBeForExactlyOneStoreThatTheDeviceHas) {
    // The third case has a valid choice of one store, but nothing provides that store to the
    // device, so it gets past the count of flags and fails at loading.
    const std::pair<BVStore, std::string> cases[] = {{{}, "No stores enabled!"},
                                                     {{.apple = true, .google = true}, "Multiple stores enabled!"},
                                                     {{.apple = true}, "Failed to load store module!"}};
    for (const auto& [flags, problem] : cases) {
        ShopRig rig({.store = flags});
        EXPECT_THAT([&] { rig.open(); },
                    testing::ThrowsMessage<engine::Error>("ERROR : BVShopTransaction - " + problem));
    }
}

TEST(BVStoreRedirector, OnlyAnAmazonBuildFallsBackToTheWebPage) {
    for (const bool amazon : {false, true}) {
        AnalyticsRig rig({.androidBundle = "game&x",
                          .amazonStoreUrl = "https://store.example",
                          .store = {.google = !amazon, .amazon = amazon}});
        BVStoreRedirector(rig.core).redirect();
        EXPECT_THAT(rig.lines("storePage", {"stores"}), ElementsAre(amazon ? R"(["amazon"])" : R"(["google"])"));

        // Providing null takes the popup away, so the second redirect has to do without it.
        rig.host.runtime().device().provide<engine::RateAppPopup>(nullptr);
        BVStoreRedirector(rig.core).redirect();
        // The parentheses pick the constructor that takes a count and a value: one address for
        // Amazon, none for Google. The bundle "game&x" is escaped to game%26x.
        EXPECT_EQ(rig.lines("openUrl", {"url"}),
                  std::vector<std::string>(amazon ? 1 : 0, "https://store.example/gp/mas/dl/android?p=game%26x"));
    }
}

}  // namespace
}  // namespace bvkit
