/*
 * Plays whole purchases against the test store and checks that each is granted once, reported once
 * and then finished at the store. A test opens the rig, asks to buy, answers the store's alert,
 * and then reads signals, credits and analytics hits. Tests about a later run give two rigs the
 * same data directory, one after the other, so that the second finds what the first left. Between
 * them stands the list of granted purchases, which keeps a purchase that the store delivers again
 * from being granted twice.
 */
#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShopRig.hpp"
#include "support/LoopbackServer.hpp"

namespace bvkit {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using Service = host::StoreStandIn::Service;

// The verifier's answer decides only what is reported. Credits and signal are the same in every
// case, while the price is reported just for a purchase found valid.
TEST(BVShop, APurchaseIsGrantedExactlyOnceWhateverTheVerifierAnswers) {
    struct Case {
        std::optional<support::ServedReply> reply;
        std::string label;
        std::string action;
    };
    // A body is read even with status 500, but 404 counts as an error whatever the body says. An
    // object without "valid" is invalid, and JSON that is not an object is an error, like text
    // that is no JSON.
    const Case cases[] = {
        {{{.body = R"({"valid": true})"}}, "Server Response: true", "Purchase"},
        {{{.status = 500, .body = R"({"valid": true})"}}, "Server Response: true", "Purchase"},
        {{{.body = R"({"valid": false})"}}, "Server Response: false", "Purchase Invalid"},
        {{{.body = "{}"}}, "Server Response: nil", "Purchase Invalid"},
        {{{.status = 404, .body = R"({"valid": true})"}}, "Server Error", "Purchase Unknown"},
        {{{.body = "true"}}, "Server Error", "Purchase Unknown"},
        {{{.body = "<html>"}}, "Server Error", "Purchase Unknown"},
        {std::nullopt, "Server Error", "Purchase Unknown"},
    };
    support::LoopbackServer server;
    const std::string id = ShopRig::kGemsId;
    for (const auto& [reply, label, action] : cases) {
        SCOPED_TRACE(reply ? reply->body : "no verifier");
        if (reply) server.reply("/google", *reply);
        ShopRig rig;
        // Without a reply the address is empty, which stands for a shop without a verifier.
        rig.open(reply ? server.url() : "");
        rig.settle();
        rig.buyInStore("gems");
        EXPECT_TRUE(rig.isBusy());
        rig.answer(1);
        // Longer than the time-out of a purchase, so that a second grant or a late failure would
        // show up in the checks below.
        rig.host.wait(91s);

        EXPECT_EQ(rig.credits.getCredits("gem"), 10);
        EXPECT_THAT(rig.signals, ElementsAre("bought gems"));
        EXPECT_FALSE(rig.isBusy());
        EXPECT_THAT(rig.hits(), ElementsAre("BV-In App Purchase|Request|" + id, "BV-General|IAPVerifier|" + label,
                                            "BV-In App Purchase|" + action + "|" + id, "BV-Product|IAP|" + id));
        for (const char* kind : {"purchaseHit", "attributedPurchase"}) {
            // Builds a list of one entry or none, so the same line checks both that a valid
            // purchase is reported and that others are not.
            EXPECT_EQ(rig.lines(kind, {"price", "currency"}),
                      std::vector<std::string>(action == "Purchase" ? 1 : 0, "0.99|USD"));
        }
    }
    EXPECT_THAT(server.requests().front().body,
                testing::MatchesRegex("packageName=com.belvokgames.fiestora&productId=" + id +
                                      "&purchaseToken=test-purchase-1-[0-9]+&state=purchasing"));
}

TEST(BVShop, APurchaseThatEndsOtherwiseGrantsNothingAndSaysSoOnce) {
    struct Case {
        Service service;
        std::optional<int> button;
        std::string alert;
    };
    // The player's two ways of declining pass without an alert, a store that fails shows one, and
    // a silent store is ended by the time-out alone.
    const Case cases[] = {{Service::Working, 2, ""},
                          {Service::Working, 0, ""},
                          {Service::Failing, std::nullopt, "Purchase failed"},
                          {Service::Silent, std::nullopt, ""}};
    for (const auto& [service, button, alert] : cases) {
        ShopRig rig;
        rig.open();
        rig.settle();
        rig.testStore().setService(service);
        rig.buyInStore("gems");
        if (button) rig.answer(*button);
        // The time-out lies between 89 and 91 seconds. Just before it only the silent store still
        // keeps the shop busy, and just after it none does.
        rig.host.wait(89s);
        EXPECT_EQ(rig.isBusy(), service == Service::Silent);
        rig.host.wait(2s);

        EXPECT_EQ(rig.alertTitle(), alert);
        EXPECT_THAT(rig.signals, ElementsAre("not bought gems"));
        EXPECT_EQ(rig.credits.getCredits("gem"), 0);
        EXPECT_FALSE(rig.isBusy());
    }
}

TEST(BVShop, APurchaseThatOutlastsItsTimeOutIsStillGranted) {
    ShopRig rig;
    rig.open();
    rig.settle();
    // Bought directly with these options, the purchase runs without making the shop busy, so the
    // player can go on while the store's question is open.
    rig.shop->buy(rig.products.getProduct("gems"), {.isIAP = true, .blockInterface = true});
    EXPECT_FALSE(rig.isBusy());
    rig.host.wait(91s);
    // The store still holds the question about gems, so this request gets nowhere, and the yes
    // below answers the older question.
    rig.buyInStore("noAds");
    rig.answer(1);
    EXPECT_THAT(rig.signals, ElementsAre("not bought gems", "bought gems"));
    EXPECT_EQ(rig.alertTitle(), "") << "the store takes one purchase at a time";
}

// The listener throws in the middle of the grant. The purchase must still be finished at the store
// and the shop freed, and the error must surface once instead of being lost.
TEST(BVShop, AFailingListenerCannotKeepAPurchaseFromBeingUsedUp) {
    ShopRig rig;
    rig.open();
    const Subscription failing =
        rig.core.notification.registerListener(kNotificationDidBuy, [] { throw engine::Error("broken screen"); });
    rig.buyInStore("gems");
    rig.answer(1);
    EXPECT_FALSE(rig.isBusy());
    // Would deliver the purchase again if it had been left unfinished. The credits stay at 10.
    rig.shop->restore();
    rig.settle();
    EXPECT_EQ(rig.credits.getCredits("gem"), 10);
    EXPECT_THAT(rig.host.takeUnhandledErrors(), ElementsAre("broken screen"));
}

TEST(BVShop, WaitsForTheProductListAndAsksAgainAfterASilence) {
    ShopRig rig;
    rig.testStore().setService(Service::Silent);
    BVShop& shop = rig.open();
    // Both requests wait for the product list, and the later one takes the place of the first:
    // when the wait ends, only gems are reported as not available.
    rig.buyInStore("noAds");
    rig.buyInStore("gems");
    EXPECT_EQ(shop.getLocalizedIAPPrice(ShopRig::kGemsId), std::nullopt);
    rig.host.wait(91s);
    rig.answer(1);
    EXPECT_THAT(rig.signals, ElementsAre("not available gems"));
    EXPECT_FALSE(rig.isBusy());

    rig.testStore().setService(Service::Working);
    // Asks for the product list again, since the silence before left none, and the purchase then
    // goes on by itself.
    rig.buyInStore("gems");
    rig.answer(1);
    rig.buyInStore("unlisted");
    rig.answer(0);
    // A null product is a valid call: it is reported as not available, with no name behind it.
    shop.buy(nullptr);
    rig.answer(1);
    EXPECT_THAT(rig.signals,
                ElementsAre("not available gems", "bought gems", "not available unlisted", "not available"));
    EXPECT_EQ(shop.getLocalizedIAPPrice(*rig.products.getProduct("gems")), "$0.99");
    EXPECT_EQ(shop.getLocalizedIAPPriceValue(*rig.products.getProduct("noAds")), 1.99);
}

// Gems are used up when bought, so a restore does not bring them back. The other two stay owned at
// the store, and a restore grants those that the game no longer has.
TEST(BVShop, TheStoreRemembersNonConsumablesForARestoreInALaterRun) {
    const support::TemporaryDirectory data;
    {
        ShopRig rig({}, {.data = data.path()});
        rig.open();
        for (const char* name : {"gems", "noAds", "once"}) {
            rig.buyInStore(name);
            rig.answer(1);
        }
        // Now the store still owns noAds while the game has lost it, which is what the restore
        // must repair. The credit for "once" stays, so it must remain 1 and not become 2.
        rig.credits.deleteCredits("noAds");
    }
    ShopRig rig({}, {.data = data.path()});
    rig.open();
    rig.buyInStore("noAds");
    rig.settle();
    EXPECT_EQ(rig.alertTitle(), "Already yours");
    rig.answer(1);
    rig.shop->restore();
    // A second call while the first is running adds nothing: there is still a single "bought
    // noAds".
    rig.shop->restore();
    rig.settle();

    EXPECT_THAT(rig.signals, ElementsAre("not bought noAds", "bought noAds"));
    EXPECT_EQ(rig.credits.getCredits("gem"), 10);
    EXPECT_EQ(rig.credits.getCredits("once"), 1);
    EXPECT_THAT(rig.hits(), Contains(std::string("BV-In App Purchase|Restore Unknown|") + ShopRig::kNoAdsId));
}

TEST(BVShop, APurchaseLeftUnfinishedByAKillIsDeliveredAgainAndGrantedOnce) {
    struct Case {
        std::string name;
        /// Steps between the player's yes and the kill: after one the store has sold and the game has heard nothing,
        /// after three the grant is on its way to the disk and the store has not been told.
        int steps;
        // One if the kill came before the grant was saved, so that the next launch must make it.
        // Zero if the grant was already saved and just the finish at the store is left to do.
        int grantsAtTheNextLaunch;
    };
    for (const auto& [name, steps, grants] :
         {Case{"gems", 1, 1}, Case{"gems", 3, 0}, Case{"noAds", 1, 1}, Case{"noAds", 3, 0}}) {
        SCOPED_TRACE(fmt::format("{} killed after {} steps", name, steps));
        const support::TemporaryDirectory data;
        {
            ShopRig rig({}, {.data = data.path()});
            rig.open();
            rig.settle();
            rig.buyInStore(name);
            rig.settle();
            // Answers the dialog itself, so that the loop below alone decides how far the purchase
            // gets. The end of the block then destroys the rig, which is the kill.
            rig.host.dialogs().answer(1);
            for (int step = 0; step < steps; ++step)
                rig.host.step();
            // In both cases the store still holds the purchase, and so it will deliver it again.
            EXPECT_EQ(rig.testStore().unfinished().size(), 1U);
        }
        // The first launch grants or merely finishes the purchase. The second must find nothing
        // left to do, with the credits unchanged.
        for (const int grantsInThisLaunch : {grants, 0}) {
            ShopRig rig({}, {.data = data.path()});
            rig.open();
            rig.settle();
            EXPECT_EQ(rig.signals.size(), grantsInThisLaunch);
            EXPECT_EQ(rig.credits.getCredits(name == "gems" ? "gem" : "noAds"), name == "gems" ? 10 : 1);
            EXPECT_THAT(rig.testStore().unfinished(), IsEmpty());
            // Gems are consumed by the finish, while noAds stays owned.
            EXPECT_EQ(rig.testStore().owned().size(), name == "gems" ? 0U : 1U);
            EXPECT_FALSE(rig.isBusy());
        }
    }
}

/// What a game killed in the middle of a purchase leaves: the test store's file, or none, and the granted purchases.
void leaveBehind(const std::filesystem::path& data, const std::optional<engine::Json>& store,
                 const engine::Json& granted) {
    // This rig is never opened. It serves for its tables and files, so no shop reacts to what is
    // being written.
    ShopRig rig({}, {.data = data});
    rig.tables.write({{"granted", granted}}, GrantedPurchases::kFileName);
    // Puts the table on disk before the rig is destroyed at the end of the function.
    rig.tables.commit();
    if (store)
        rig.host.runtime().files().write("TestStore.json", engine::Directory::Documents, engine::toJsonText(*store));
}

// Reads the list through the rig's tables, as the game would see it now.
engine::Json grantedPurchases(ShopRig& rig) {
    return engine::member(rig.tables.readObject(GrantedPurchases::kFileName), "granted");
}

TEST(BVShop, AGrantedEntryGoesOnceTheStoreNoLongerListsItsPurchaseAndSwallowsNothing) {
    // An entry is the product's id and the purchase's token with a space between, so another
    // purchase of the same product is a different entry.
    const std::string gems = std::string(ShopRig::kGemsId) + " test-purchase-1";
    const std::string noAds = std::string(ShopRig::kNoAdsId) + " test-purchase-2";
    // The store's record: owned products with their tokens, and the number of sales so far.
    const engine::Json owned = {{"owned", {{ShopRig::kNoAdsId, "test-purchase-2"}}}, {"sales", 2}};
    struct Case {
        std::string name;
        /// Killed after the store's finish and before the entry's removal was committed.
        std::optional<engine::Json> store;
        // A list of entries; even a single one in braces becomes a JSON array.
        engine::Json granted;
        /// Then the player buys gems, or restores.
        bool restores;
        // The credits start at zero, because only the granted entry is left behind and not what it
        // once gave. A 0 here therefore means that nothing was granted again.
        double gemsAfter;
        double noAdsAfter;
    };
    // First, the store knows nothing, so the stale entry goes and a new purchase counts in full.
    // Second, the old entries go, yet an owned noAds can still be restored. Third, the entry does
    // its work: the purchase is finished without a second grant, and after that the entry goes
    // too.
    const Case cases[] = {
        {"a purchase after the store's file was lost", std::nullopt, {gems}, false, 10, 0},
        {"a restore of what was restored before", owned, {gems, noAds}, true, 0, 1},
        {"a purchase still unfinished at the store",
         engine::Json{{"unfinished", {{ShopRig::kGemsId, {{"token", "test-purchase-1"}}}}}, {"sales", 1}},
         {gems},
         true,
         0,
         0},
    };
    for (const auto& [name, store, granted, restores, gemsAfter, noAdsAfter] : cases) {
        SCOPED_TRACE(name);
        const support::TemporaryDirectory data;
        leaveBehind(data.path(), store, granted);
        ShopRig rig({}, {.data = data.path()});
        rig.open();
        rig.settle();
        // Opening alone must clear the list, before the player buys or restores anything.
        EXPECT_THAT(grantedPurchases(rig), IsEmpty());
        if (restores) {
            rig.shop->restore();
            rig.settle();
        } else {
            rig.buyInStore("gems");
            rig.answer(1);
        }
        EXPECT_EQ(rig.credits.getCredits("gem"), gemsAfter);
        EXPECT_EQ(rig.credits.getCredits("noAds"), noAdsAfter);
        EXPECT_THAT(rig.testStore().unfinished(), IsEmpty());
        EXPECT_THAT(grantedPurchases(rig), IsEmpty());
    }
}

// Finishing such purchases matters as much as reporting them: left unfinished, they would come
// back at every launch. The first launch reports both, the unknown id and the empty one, and the
// second has nothing to report.
TEST(BVShop, AnUnfinishedPurchaseOfWhatTheGameDoesNotSellIsReportedOnceAndFinished) {
    const support::TemporaryDirectory data;
    leaveBehind(data.path(),
                engine::Json{{"unfinished", {{"game.iap.retired", {{"token", "a"}}}, {"", {{"token", "b"}}}}}},
                engine::Json::array());
    for (const size_t reports : {2, 0}) {
        ShopRig rig({}, {.data = data.path()});
        rig.open();
        rig.settle();
        EXPECT_EQ(rig.host.takeUnhandledErrors().size(), reports);
        EXPECT_THAT(rig.testStore().unfinished(), IsEmpty());
        EXPECT_FALSE(rig.isBusy());
    }
}

// A repeated token would make a new purchase look like one already granted. A token has a sale
// number and a part of digits after it, and each case takes away one thing that could keep them
// apart.
TEST(BVShop, TheTestStoresTokensNeverRepeatWhenItsFileIsLostOrDamaged) {
    const std::string noAds = ShopRig::kNoAdsId;
    struct Case {
        std::string damage;
        std::optional<engine::Json> sales;
        /// Until the next sale.
        engine::Seconds later;
    };
    // With the file lost the sale number starts again, so a later clock has to make the
    // difference. With a damaged count the clock starts at the same time as before, so the number
    // has to differ.
    const Case cases[] = {{"lost", std::nullopt, 24h}, {"below zero", -1, 0s}, {"beyond any count", 2e9, 0s}};
    for (const auto& [damage, sales, later] : cases) {
        SCOPED_TRACE(damage);
        const support::TemporaryDirectory data;
        std::string first;
        {
            ShopRig rig({}, {.data = data.path()});
            rig.open();
            rig.buyInStore("noAds");
            rig.answer(1);
            first = rig.testStore().owned().at(noAds).token;
        }
        const std::filesystem::path file = data.path() / "TestStore.json";
        engine::Json record = engine::parseJson(engine::readFile(file).value_or("")).value_or(engine::Json());
        // For the lost file this record is dropped and the file removed, so the 0 is never
        // written.
        record["sales"] = sales.value_or(0);
        if (sales) {
            std::ofstream(file) << engine::toJsonText(record);
        } else {
            std::filesystem::remove(file);
        }

        ShopRig rig({}, {.data = data.path(), .now = host::HeadlessHost::kDefaultNow + later});
        rig.open();
        rig.buyInStore("once");
        rig.answer(1);
        const std::string next = rig.testStore().owned().at("game.iap.guide").token;
        EXPECT_NE(next, first);
        if (sales) {
            // One sale is still on record as owned, and the next is number 2, although the count
            // in the file says -1 or two thousand million.
            EXPECT_THAT(next, testing::StartsWith("test-purchase-2-"));
        }
    }
}

TEST(BVShop, ARestoreOfNothingEndsAfterTenSeconds) {
    ShopRig rig;
    rig.open().restore();
    // 100 ms short of the ten seconds the restore is still waiting; 200 ms later it has given up.
    rig.host.wait(9900ms);
    EXPECT_TRUE(rig.isBusy());
    rig.host.wait(200ms);
    EXPECT_FALSE(rig.isBusy());
    // A purchase after the restore must be reported as a purchase, which shows that the shop no
    // longer takes deliveries for restored ones.
    rig.buyInStore("gems");
    rig.answer(1);
    EXPECT_THAT(rig.hits(), Contains(std::string("BV-In App Purchase|Purchase Unknown|") + ShopRig::kGemsId));
}

// The hat costs 4, so 5 gems become 1. The second buy is refused without a charge, and the refund
// brings back 5.
TEST(BVShop, BuysWithCreditsAndTakesThePurchaseBack) {
    ShopRig rig;
    BVShop& shop = rig.open();
    const Product& hat = *rig.products.getProduct("hat");
    rig.credits.setCredits("gem", 5);
    shop.buy(&hat);
    shop.buy(&hat);
    EXPECT_EQ(rig.alertTitle(), "Already yours");
    EXPECT_EQ(rig.credits.getCredits("gem"), 1);
    shop.refundWithCredits(hat);
    // The hat is gone after the refund, so there is nothing to sell: the gems stay at 5 and no
    // signal is sent.
    shop.sellWithCredits(hat);
    EXPECT_EQ(rig.credits.getCredits("gem"), 5);
    // Gives the hat without a price, a signal or a hit, and so the sale that follows succeeds.
    shop.unlockProduct(hat);
    shop.sellWithCredits(hat);
    shop.buy(rig.products.getProduct("gift"));

    EXPECT_EQ(rig.credits.getCredits("feather"), 1);
    EXPECT_THAT(rig.signals, ElementsAre("bought hat", "not bought hat", "refunded hat", "sold hat", "bought gift"));
    EXPECT_THAT(rig.hits(), ElementsAre("BV-Product|gem|hat|4", "BV-Product|Free|gift|0"));
}

// There are no gems at the start, so every attempt to buy the hat leads to an offer or a refusal.
// Closing the first offer with 0 sends no signal.
TEST(BVShop, OffersTheStoreWhenCreditsAreShort) {
    ShopRig rig;
    BVShop& shop = rig.open();
    const Product& hat = *rig.products.getProduct("hat");
    const ShortfallOffer offer{.offerIAP = "gems", .offerMSG = "More gems?"};
    shop.buy(&hat, {.offer = offer});
    rig.answer(0);
    EXPECT_THAT(rig.signals, IsEmpty());

    shop.buy(&hat);
    rig.answer(1);
    shop.buy(&hat, {.offer = offer});
    rig.answer(1);
    // Three questions follow one another: 2 accepts the credits offer, 2 accepts the purchase
    // offered in its place, and 1 says yes to the store.
    shop.displayCreditsOffer(hat, {}, offer);
    rig.answer(2);
    EXPECT_EQ(rig.host.dialogs().topmost()->message, "More gems?");
    rig.answer(2);
    rig.answer(1);

    EXPECT_THAT(rig.signals, ElementsAre("not bought hat", "not bought gems", "bought gems"));
    EXPECT_THAT(rig.hits(), testing::IsSupersetOf({"BV-IAP Offer|Refused|gems", "BV-Credits Offer|Accept|hat",
                                                   "BV-IAP Offer|Accepted|gems"}));
}

// The shop is busy while the store asks, so the store's question has to be drawn above the
// indicator and take the tap on "Buy". The test taps the visible text instead of answering the
// dialog directly, because that would succeed even if the question were covered.
TEST(BVShopGallery, TheTestStoreAsksAboveTheActivityIndicator) {
    ShopRig rig;
    rig.open();
    rig.buyInStore("gems");
    rig.settle();
    EXPECT_TRUE(rig.host.showsText("no money is charged"));
    rig.host.savePicture("host/test-store");
    rig.host.tapText("Buy");
    rig.settle();
    EXPECT_THAT(rig.signals, ElementsAre("bought gems"));
}

}  // namespace
}  // namespace bvkit
