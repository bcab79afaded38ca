/*
 * Exercises the economy from balances up to clocks and refills, on real stored files. The fixtures
 * build on one another: Storage supplies host, core and store, BVProductsTest adds credits and a
 * catalogue, and BVUpgradablesTest adds a seller. A purchase moves balances in BVCredits and
 * counts in BVProducts, and upgrade levels are bought the same way. Results are checked both in
 * memory and by reading the file again. Time is moved by host.wait while the program runs and by
 * host.away for an absence.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVEconomy/BVRealWorldClocks.hpp"
#include "bvkit/BVEconomy/BVTrialsManager.hpp"
#include "bvkit/BVEconomy/BVUpgradableItems.hpp"
#include "bvkit/BVEconomy/BVUpgradables.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "support/TestHost.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StrEq;
using testing::ThrowsMessage;

// The members depend on each other in this order: the core needs the host's runtime and the store
// needs the core.
struct Storage : testing::Test {
    Json stored(std::string_view file) { return store.readObject(file); }

    support::TestHost host;
    BVCore core{host.runtime()};
    BVTableToDisk store{core};
};

using BVCreditsTest = Storage;

TEST_F(BVCreditsTest, DefaultsCompleteTheSavedBalancesAndNeverReplaceOne) {
    // A saved zero is a real balance and must not be replaced by the default of 3. The text "12.5"
    // is read as a number, while the list cannot be and is dropped.
    store.write({{"videos", 0}, {"spelled", "12.5"}, {"damaged", {1, 2}}}, BVCredits::kFileName);
    BVCredits credits(core, store, BVCreditsConfig{{"videos", 3}, {"lives", 5}});
    EXPECT_EQ(stored(BVCredits::kFileName), (Json{{"videos", 0}, {"lives", 5}, {"spelled", 12.5}}));
    // With its damaged entry gone, the balance starts from 0, and the amount defaults to 1.
    EXPECT_EQ(credits.addCredits("damaged"), 1);
    // Balances may go below zero: 5 - 7 is kept as -2, and the second object reads it back from
    // the file.
    EXPECT_EQ(credits.removeCredits("lives", 7), -2);

    const BVCredits unconfigured(core, store, std::nullopt);
    EXPECT_EQ(unconfigured.getCredits("lives"), -2);
    EXPECT_EQ(host.logged("WARNING : BVCredits : init - BVCreditsConfig not found!"), 1);
}

TEST_F(BVCreditsTest, ABalanceThatWouldBeNoNumberIsReportedAndStays) {
    std::vector<std::string> reports;
    core.errors.connect([&](const std::string& text) { reports.push_back(text); });
    BVCredits credits(core, store, BVCreditsConfig{{"guests", 1e13}});
    // Infinity and NaN are refused with a report, and neither the balance in memory nor the file
    // changes.
    credits.addCredits("guests", INFINITY);
    credits.setCredits("guests", NAN);
    EXPECT_EQ(credits.getCredits("guests"), 1e13);
    EXPECT_EQ(stored(BVCredits::kFileName), (Json{{"guests", 1e13}}));
    EXPECT_THAT(reports, ElementsAre("BVCredits: setCredits - 'guests' would be inf; it stays 10000000000000",
                                     "BVCredits: setCredits - 'guests' would be nan; it stays 10000000000000"));
}

TEST_F(BVCreditsTest, DeferredChangesGoOutWithTheNextSaveOrAtSuspend) {
    BVCredits credits(core, store, BVCreditsConfig{});
    // A deferred change lives in memory until something else is saved. The file is therefore still
    // empty below, and the ordinary save of "gems" takes "guests" along.
    credits.addCredits("guests", 1.5e61, Save::Deferred);
    EXPECT_THAT(stored(BVCredits::kFileName), IsEmpty());
    credits.setCredits("gems", 0.1);
    EXPECT_EQ(stored(BVCredits::kFileName), (Json{{"guests", 1.5e61}, {"gems", 0.1}}));
    credits.deleteCredits("guests", Save::Deferred);
    // Suspending writes what is still waiting, so a deferred deletion is not lost when the program
    // goes to the background.
    host.runtime().suspend();
    EXPECT_EQ(stored(BVCredits::kFileName), (Json{{"gems", 0.1}}));
}

struct BVProductsTest : Storage {
    // Only for names in the catalogue, since the pointer is dereferenced unchecked.
    const Product& product(std::string_view name) { return *products.getProduct(name); }
    std::vector<double> balances() {
        return {credits.getCredits("gold"), credits.getCredits("sword"), credits.getCredits("polish")};
    }

    // Must stand before products, which is constructed with a reference to it.
    BVCredits credits{core, store, BVCreditsConfig{{"gold", 25}}};
    BVProducts products{
        core, store, credits,
        BVProductsConfig{
            {.name = "sword",
             .purchaseCredits = {{"sword", 1}},
             .extraCredits = {{"polish", 2}},
             .chargeCredits = CreditList{{"gold", 10}}},
            {.name = "gift", .chargeCredits = CreditList{}},
            {.name = "purse", .purchaseCredits = {{"gold", 50}}, .consumable = true, .productId = "app.purse"}}};
};

TEST_F(BVProductsTest, BuyingSellingAndRefundingMoveCreditsAndSaveTheCounts) {
    products.buyProduct(product("sword"));
    // The price of 10 leaves 15 gold; one sword and two polish come in.
    EXPECT_THAT(balances(), ElementsAre(15, 1, 2));
    products.sellProduct(product("sword"));
    // Selling returns the price and takes the sword, but the extra polish stays.
    EXPECT_THAT(balances(), ElementsAre(25, 0, 2));
    // The flag skips the charge, so gold stays at 25 while sword and polish are granted.
    products.buyProduct(product("sword"), true);
    EXPECT_THAT(balances(), ElementsAre(25, 1, 4));
    products.refundProduct(product("sword"));
    // Unlike a sale, a refund also takes back the extra credits: polish falls from 4 to 2. It adds
    // the listed price of 10 and is counted under sellingCount.
    EXPECT_THAT(balances(), ElementsAre(35, 0, 2));
    EXPECT_EQ(stored(BVProducts::kFileName), (Json{{"sword", {{"purchaseCount", 2}, {"sellingCount", 2}}}}));
    EXPECT_EQ(BVProducts(core, store, credits, std::nullopt).getPurchaseCount(product("sword")), 2);
}

TEST_F(BVProductsTest, OwnershipFollowsThePurchaseCreditsOrElseTheCount) {
    EXPECT_TRUE(products.canBuyProductWithCredits(product("sword")));
    // A balance of -1 still marks the sword as bought, although hasPurchasedCredits does not
    // accept it as enough.
    credits.setCredits("sword", -1);
    EXPECT_TRUE(products.alreadyBoughtProduct("sword"));
    EXPECT_FALSE(products.canBuyProductWithCredits(product("sword")));
    EXPECT_FALSE(products.hasPurchasedCredits(product("sword")));

    EXPECT_TRUE(products.canBuyProductWithCredits(product("gift"))) << "an empty price is free";
    // The gift grants no credits, so its purchase count is what shows that it is owned. As it is
    // not consumable, one purchase rules out the next.
    products.buyProduct(product("gift"));
    EXPECT_FALSE(products.canBuyProductWithCredits(product("gift")));
    EXPECT_FALSE(products.canBuyProductWithCredits(product("purse"))) << "no price is not for sale";
}

TEST_F(BVProductsTest, TheCatalogueIsFoundByNameAndStoreIdentifierAndCanGrow) {
    EXPECT_EQ(products.getProductForId("app.purse"), products.getProduct("purse"));
    EXPECT_EQ(products.getProduct("shield"), nullptr);
    // Extra credits are included in what a purchase grants; polish is listed just there.
    EXPECT_EQ(product("sword").purchasedCreditsOfType("polish"), 2);
    EXPECT_EQ(product("sword").quantityChargeCredit("polish"), std::nullopt);
    // The purse has a store identifier but is consumable, and the other two have no identifier.
    // Adding the shield changes the answer.
    EXPECT_FALSE(products.hasNonConsumableIAP());
    products.addNewProduct({.name = "shield", .productId = "app.shield"});
    EXPECT_TRUE(products.hasNonConsumableIAP());
    EXPECT_THAT(products.getIAPProductsList(), ElementsAre("app.purse", "app.shield"));

    BVProducts none(core, store, credits, std::nullopt);
    // An unknown name gives null, but a missing catalogue is an error and throws.
    EXPECT_THAT([&] { none.getProduct("sword"); },
                ThrowsMessage<engine::Error>(StrEq("ERROR : BVProduct : getProduct - BVProductsConfig not found!")));
}

TEST_F(BVProductsTest, DamagedCountsAreReportedAndReadAsNone) {
    std::vector<std::string> reports;
    core.errors.connect([&](const std::string& text) { reports.push_back(text); });
    // Damage is contained as narrowly as possible: the sword keeps its count of 3 although its
    // other number is negative. Fractions and numbers as large as 1e300 are out of range too. The
    // reports come in key order, not in the order written here.
    store.write({{"gift", "yes"},
                 {"sword", {{"purchaseCount", 3}, {"sellingCount", -4}}},
                 {"purse", {{"purchaseCount", 1e300}, {"sellingCount", 2.5}}}},
                BVProducts::kFileName);
    const BVProducts reloaded(core, store, credits, std::nullopt);
    EXPECT_EQ(reloaded.getPurchaseCount(product("gift")), 0);
    EXPECT_EQ(reloaded.getPurchaseCount(product("sword")), 3);
    EXPECT_EQ(reloaded.getPurchaseCount(product("purse")), 0);
    const std::string outOfRange = "BVTableToDisk: 'BVProductsFile.json' has a value out of range at ";
    EXPECT_THAT(reports, ElementsAre("BVTableToDisk: 'BVProductsFile.json' has a value of the wrong type at '/gift'",
                                     outOfRange + "'/purse/purchaseCount'", outOfRange + "'/purse/sellingCount'",
                                     outOfRange + "'/sword/sellingCount'"));
}

TEST_F(BVProductsTest, AnItemStandsAtItsHighestOwnedLevel) {
    struct Level {
        std::string product;
        int power;
    };
    const UpgradableItem<Level> item{{{"gift", 1}, {"unlisted", 2}, {"sword", 3}}};
    // Nothing is owned yet, and the item still stands at its first level.
    EXPECT_EQ(getItem(products, item)->power, 1);
    products.buyProduct(product("sword"));
    // The highest owned level counts even if those below it are not owned. "unlisted" is missing
    // from the catalogue and does not get in the way.
    EXPECT_EQ(getItem(products, item)->currentLevel, 3);
    EXPECT_FALSE(getItemLevel(item, 4));
}

// The fixture is itself the seller that the upgradables buy through, which is why services
// receives *this.
struct BVUpgradablesTest : BVProductsTest, ProductSeller {
    void buyWithCredits(const Product& wanted, const ShortfallOffer&) override {
        // A shortfall ends here without a signal. Otherwise kNotificationDidBuy goes out after the
        // credits have moved, so listeners see the new balances.
        if (!products.hasEnoughChargedCredits(wanted)) return;
        products.buyProduct(wanted);
        core.notification.notify(kNotificationDidBuy, wanted);
    }
    // The outer key names the currency to pay with, the inner list the credits it costs.
    static PriceTable gold(double amount) { return {{"gold", {{"gold", amount}}}}; }

    UpgradableServices services{core.notification, products, *this};
};

TEST_F(BVUpgradablesTest, ListedLevelsAreBoughtOneByOneUpToTheLast) {
    // The three prices belong to levels 1 to 3, and level 1 is where the tower starts. Going to 2
    // costs 5 of the 25 gold, which leaves too little for the 30 of level 3.
    BVUpgradables<std::string> tower(services, "tower",
                                     {.pricing = {.chargeCredits = std::vector{gold(0), gold(5), gold(30)}},
                                      .info = std::vector<std::string>{"wood", "stone"}});
    std::vector<int> announced;
    const auto listening = core.notification.registerListener(
        kBVUpgradableDidUpgradeNotification,
        [&](const UpgradableLevels* item) { announced.push_back(item->getLevel()); });

    EXPECT_FALSE(tower.canUpgradeWithCurrency("gems"));
    EXPECT_EQ(tower.getNextLevelInfo(), "stone");
    EXPECT_TRUE(tower.upgrade("gold"));
    EXPECT_FALSE(tower.upgrade("gold")) << "20 gold are left";
    credits.setCredits("gold", 100);
    EXPECT_TRUE(tower.upgrade("gold"));
    // Level 3 exists but has no info in the list and gives an empty string. Past the last level,
    // getNextLevelInfo gives no value at all.
    EXPECT_EQ(tower.getLevelInfo(), "");

    EXPECT_FALSE(tower.canUpgradeWithCurrency("gold"));
    EXPECT_FALSE(tower.upgrade("gold"));
    EXPECT_FALSE(tower.getNextLevelPrice("gold"));
    EXPECT_FALSE(tower.getNextLevelInfo());
    EXPECT_EQ(credits.getCredits("gold"), 70);
    EXPECT_THAT(announced, ElementsAre(2, 3));
}

TEST_F(BVUpgradablesTest, UpgradablesOfOneNameShareTheirLevel) {
    // One price serves for every step up to level 9, and the info is computed from the level:
    // level 2 gives 200.
    const UpgradableConfiguration<int> configuration{
        .pricing = {.chargeCredits = gold(5), .maxLevel = 9},
        .info = [](const UpgradableLevels&, int level) { return level * 100; }};
    BVUpgradables<int> first(services, "wall", configuration);
    BVUpgradables<int> second(services, "wall", configuration);
    first.upgrade("gold");
    EXPECT_EQ(second.getLevelInfo(), 200);
    // The level belongs to the name and not to the object, so a reset through one is seen by the
    // other.
    second.resetLevel();
    EXPECT_EQ(first.getLevel(), 1);
}

struct BVRealWorldClocksTest : Storage {
    // Runs once all members exist, so the listener is in place before the clocks start.
    BVRealWorldClocksTest() { clocks.gameObject_start(); }
    ClockValues values() { return clocks.getValuesOf(clocks.getClock("oven").value()); }

    std::vector<std::string> heard;
    Subscription listening = core.notification.registerListener(
        ClockSignal{{"kClocks"}}, [this](const ClockRecord&, const std::string& key) { heard.push_back(key); });
    BVRealWorldClocks clocks{core, store, {.notificationsPrefix = {"kClocks"}}};
};

TEST_F(BVRealWorldClocksTest, ClocksAreAnnouncedWhenSetTickedAndRestoredButNotWhenCleared) {
    clocks.setClock("oven", 20s);
    clocks.setClock("egg", 5s);
    clocks.clearClock("egg");
    host.wait(2s);
    // One mark for each clock set, then two ticks of the oven, one per second. Clearing the egg
    // adds none.
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("oven", "egg", "oven", "oven"));

    clocks.gameObject_stop();
    EXPECT_THAT(clocks.getClocks(), IsEmpty());
    host.away(28s);
    clocks.gameObject_start();
    EXPECT_THAT(heard, ElementsAre("oven"));
    // Time goes on while the clocks are stopped: 2s + 28s of a 20s clock is 1.5, so the fraction
    // is not capped at 1.
    EXPECT_NEAR(values().elapsedFraction, 1.5, 1e-6);
    clocks.clearAllClocks();
    EXPECT_THAT(stored("bvrealworldclocks.json"), IsEmpty());
}

TEST_F(BVRealWorldClocksTest, PausingFreezesAndScalingKeepsTheFraction) {
    clocks.setClock("oven", 20s);
    host.away(10s);
    clocks.pauseClock("oven");
    host.away(1h);
    // Pausing a second time must not move the frozen point. A paused clock has no foreseeable end,
    // hence the infinity below.
    clocks.pauseClock("oven");
    EXPECT_EQ(values().elapsedFraction, 0.5);
    EXPECT_TRUE(std::isinf(values().end.count()));

    // Doubling the length to 40s while keeping the fraction at 0.5 leaves 20s to run after the
    // resume.
    clocks.scaleClock("oven", 2);
    clocks.resumeClock("oven");
    EXPECT_EQ(values().elapsedFraction, 0.5);
    EXPECT_EQ(values().end - values().now, 20s);
    // Here the start is the fixed point: the length shrinks to 10s while the 20s already elapsed
    // stay, so the fraction is 2.
    clocks.scaleClockRelativeTo("oven", 0.25, values().start);
    EXPECT_EQ(values().elapsedFraction, 2);
}

TEST_F(BVRealWorldClocksTest, AClockWithoutLengthHasRunOutFromItsEndOn) {
    // Start and end coincide, so dividing the elapsed time by the length would be 0/0 at 100s; the
    // answer there must be 1.
    const ClockRecord instant{100s, 100s};
    EXPECT_EQ(BVRealWorldClocks::getValuesOf(instant, 99s).elapsedFraction, 0);
    EXPECT_EQ(BVRealWorldClocks::getValuesOf(instant, 100s).elapsedFraction, 1);
}

TEST_F(BVRealWorldClocksTest, ADamagedEntryIsNoClock) {
    clocks.gameObject_stop();
    // Written while the clocks are stopped, so that the next start reads these entries. Both are
    // discarded, and pausing the absent "oven" does nothing.
    store.write({{"oven", {{"startTime", "noon"}}}, {"egg", 7}}, "bvrealworldclocks.json");
    clocks.gameObject_start();
    clocks.pauseClock("oven");
    host.wait(1s);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_THAT(clocks.getClocks(), IsEmpty());
}

struct BVTrialsManagerTest : Storage {
    BVTrialsManagerTest() { lives.init(); }
    // Lets the time pass first and then checks, since the refill is worked out from the time gone
    // by at the check.
    double afterCheck(Seconds away) {
        host.away(away);
        lives.check();
        return lives.getCurrentTrials();
    }

    BVSettingsFile settings{core, store};
    BVCredits credits{core, store, BVCreditsConfig{}};
    BVTrialsManager lives{core, settings, credits, {.trialsCredit = "lives", .trialsForUpdate = 2, .maxTrials = 5}};
};

TEST_F(BVTrialsManagerTest, WholePeriodsRefillUpToTheMaximumAndTheRestIsDropped) {
    EXPECT_EQ(afterCheck(9s), 0);
    // A second init must not restart the running period: 9s of its 10s are gone, so 1s remains.
    lives.init();
    EXPECT_EQ(lives.timeToUpdate(), 1s);
    // 25s in total hold two whole periods of 2 lives each. The 5s left over are dropped, so
    // another 9s bring nothing.
    EXPECT_EQ(afterCheck(16s), 4);
    EXPECT_EQ(afterCheck(9s), 4);
    EXPECT_EQ(afterCheck(1h), 5);

    // The period starts again at each check while the credit is full.
    EXPECT_EQ(afterCheck(9s), 5);
    lives.addCurrentTrials(-3);
    // The 9s spent at the maximum do not count towards this period; with them it would already
    // have been completed.
    EXPECT_EQ(afterCheck(9s), 2);
    // Three lives are missing at 2 per 10s, which makes 15s. The 9s already waited are not
    // deducted.
    EXPECT_EQ(lives.timeToMaxTrials(), 15s);
    EXPECT_TRUE(std::isinf(lives.timeToMinTrials().count()));
}

TEST_F(BVTrialsManagerTest, ANegativeStepDrainsAndASetBackClockGivesNothing) {
    lives.addCurrentTrials(3);
    lives.setTrialsForUpdate(-2);
    // With the clock an hour back no period has passed, so the balance must neither drain nor
    // grow.
    EXPECT_EQ(afterCheck(-1h), 3);
    const auto [isNegative, distance, difference] = lives.checkForNegativeTime(true);
    EXPECT_TRUE(isNegative);
    EXPECT_EQ(distance, 1h);
    EXPECT_EQ(difference, -1h);
    EXPECT_EQ(lives.timeToMinTrials(), 15s);
    // Ten seconds count as a full period again, so the check above has taken the set-back time as
    // its new starting point. The next step would reach -1 and stops at 0.
    EXPECT_EQ(afterCheck(10s), 1);
    EXPECT_EQ(afterCheck(10s), 0);
}

}  // namespace
}  // namespace bvkit
