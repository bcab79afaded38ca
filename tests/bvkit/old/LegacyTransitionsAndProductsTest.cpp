/*
 * Checks the transition modules and the product databases, current and first versions, as loaded
 * by name into a library on a test host. The transition tests start tweens, cancel some of them
 * and look at what still moves. The database tests store a catalogue in data.db, buy from it and
 * compare the credit balances with the rows, at times through a second connection or a reopened
 * database.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVEconomy/BVCredits.hpp"
#include "bvkit/BVEconomy/BVProductsDB.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVLibraryConfig.hpp"
#include "bvkit/ExternalLibraries/Sqlite.hpp"
#include "bvkit/old/BVProductsDBV1.hpp"
#include "bvkit/old/BVTransitionV1.hpp"
#include "support/FaultyCalls.hpp"
#include "support/TestHost.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;

class LoadedByNameTest : public testing::Test {
protected:
    template <typename Module>
    Module& load(std::string_view name) {
        Module* module = library.core().loader.require<Module>(name);
        engine::require(module != nullptr, "the module did not load");
        return *module;
    }

    // Opens a connection of its own to the same file, so a test sees or changes what is stored,
    // not what a module holds in memory.
    SqliteConnection database() { return SqliteConnection(host.runtime().files().path("data.db", kDocuments)); }
    std::string schema() { return *textIn(*database().query("SELECT sql FROM sqlite_master").next(), "sql"); }

    static constexpr auto kDocuments = engine::Directory::Documents;
    // The quote and dashes in the first name would break a statement that had the name pasted in.
    // 1e60 exceeds any 64-bit integer, so amounts must be kept as floating point. "air" has an
    // empty price, which differs from no price at all, and an empty id that must not be listed.
    const std::vector<Product> catalogue{
        {.name = "hat'; --",
         .purchaseCredits = {{"hat", 1}},
         .extraCredits = {{"pin", 2}},
         .chargeCredits = CreditList{{"gold", 1e60}}},
        {.name = "gold", .purchaseCredits = {{"gold", 1e60}}, .consumable = true, .productId = "iap.gold"},
        {.name = "air", .chargeCredits = CreditList{}, .productId = ""},
    };
    support::TestHost host;
    BVLibrary library{host.runtime(), {}};
    BVCredits& credits = library.credits();
};

TEST_F(LoadedByNameTest, TheFirstTransitionsCancelEveryTweenStartedSinceTheyWereLoaded) {
    engine::Group& node = *host.stage().add<engine::Group>();
    engine::Group& other = *host.stage().add<engine::Group>();
    TransitionControls current = load<BVTransition>("bvkit.BVTransition").addTransitionControlsToTable();
    current.transitionTo(node, {.x = 10});
    // Loading comes between the two current tweens on purpose: cancelAll stops the tween to y 10,
    // started afterwards, and leaves the earlier one to x 10.
    auto& legacy = load<BVTransitionV1>("bvkit.BVTransition-v1");
    current.transitionTo(node, {.y = 10});
    legacy.to(node, {.rotation = 10});
    // The final false exempts a tween from cancelAll, so the scaling and the dissolve run to their
    // end while the rotation stops.
    legacy.to(node, {.xScale = 10}, false);
    legacy.dissolve(node, other, 200ms, 100ms, false);
    legacy.cancelAll();
    BVTransitionV1::cancel(std::nullopt);

    host.wait(200ms);
    // The dissolve waits 100ms and lasts 200ms, so after 200ms it is halfway.
    EXPECT_NEAR(node.alpha(), 0.5, 0.1);
    EXPECT_NEAR(other.alpha(), 1 - node.alpha(), 1e-9);
    host.wait(1s);
    EXPECT_EQ(node.position(), (Point{10, 0}));
    EXPECT_EQ(node.rotation(), 0);
    EXPECT_EQ(node.xScale(), 10);
}

TEST_F(LoadedByNameTest, TheFirstTransitionControlsLoseNoLiveTween) {
    auto& legacy = load<BVTransitionV1>("bvkit.BVTransition-v1");
    TransitionControlsV1 controls = legacy.addTransitionControlsToTable();
    std::string cancelled;
    const auto tween = [&](char name) {
        return legacy.to(host.stage(), {.onCancel = [&, name] { cancelled += name; }});
    };
    EXPECT_EQ(controls.startTransition(tween('a')), 1);
    EXPECT_EQ(controls.startTransition(tween('b')), 2);
    controls.cancelTransition(1);
    // Numbers are not reused. One tween is left here, and numbering by count would give 2 again
    // and lose track of "b".
    EXPECT_EQ(controls.startTransition(tween('c')), 3);
    controls.startTransition("named", tween('d'));
    controls.startTransition("named", tween('e'));
    tween('x');
    controls.cancelAllTransitions();
    // "a" is cancelled by number and "d" when "e" takes its name; the rest follow in the order b,
    // c, e. "x" was not handed to the controls and goes on.
    EXPECT_EQ(cancelled, "adbce");
}

TEST_F(LoadedByNameTest, TheProductsDatabaseCountsPurchasesInItsRows) {
    EXPECT_FALSE(host.runtime().files().exists("data.db", kDocuments));
    auto& products = load<BVProductsDB>("bvkit.BVProductsDB");
    EXPECT_EQ(schema(),
              "CREATE TABLE product (id INTEGER PRIMARY KEY, purchaseCredits CHAR, extraCredits CHAR, chargeCredits "
              "CHAR, productId CHAR, consumable CHAR, disableAnalytics CHAR, name CHAR, purchaseCount INTEGER)");
    products.createDB(catalogue);
    StoredProduct hat = products.getProduct("hat'; --").value();
    StoredProduct gold = products.getProductForId("iap.gold").value();
    // Both copies hold a count of 0 when they are bought. A count of 2 in the end shows that the
    // row is incremented, not overwritten from the copy.
    StoredProduct sameGold = gold;
    EXPECT_FALSE(products.canBuyProductWithCredits(hat));
    products.buyProduct(gold, true);
    products.buyProduct(sameGold, true);
    EXPECT_TRUE(products.canBuyProductWithCredits(hat));
    products.buyProduct(hat);

    // Two purchases of gold bring 2e60, and the hat takes half of it. What is left would pay for
    // another hat, but the hat is not consumable and is already owned.
    EXPECT_EQ(credits.getCredits("gold"), 1e60);
    EXPECT_EQ(credits.getCredits("pin"), 2);
    EXPECT_FALSE(products.canBuyProductWithCredits(hat));
    const BVProductsDB reopened(library.core(), credits);
    EXPECT_EQ(reopened.getProduct("gold")->purchaseCount, 2);
    EXPECT_FALSE(reopened.getProduct("gold")->productIsCreditPurchaseable());
    EXPECT_EQ(reopened.getProduct("air")->chargeCredits, CreditList{});
    EXPECT_TRUE(reopened.alreadyBoughtProduct(*reopened.getProduct("air")));
    // No product has this name. In SQLite a name in double quotes can be read as the column, which
    // would match every row.
    EXPECT_FALSE(reopened.getProduct("name"));
}

TEST_F(LoadedByNameTest, ATemporaryProductHidesItsRow) {
    auto& products = load<BVProductsDB>("bvkit.BVProductsDB");
    products.createDB(catalogue);
    products.addNewProduct({.name = "gold", .productId = "iap.sale"});
    StoredProduct sale = products.getProduct("gold").value();
    products.buyProduct(sale, true);
    // Buying the temporary product counts on that product alone, and the hidden row can still be
    // reached by its own id.
    EXPECT_EQ(products.getProductForId("iap.sale")->purchaseCount, 1);
    EXPECT_EQ(products.getProductForId("iap.gold")->purchaseCount, 0);
    EXPECT_THAT(products.getIAPProductsList(), ElementsAre("iap.sale", "iap.gold"));

    // The price entry has no amount, and reading such a row must raise an error instead of making
    // up a price.
    database().execute(R"(UPDATE product SET chargeCredits = '[{"name":"gold"}]')");
    EXPECT_THROW(products.getProduct("air"), engine::Error);
}

TEST_F(LoadedByNameTest, TheFirstProductsDatabaseReadsOwnershipOffTheBalances) {
    auto& products = load<BVProductsDBV1>("bvkit.BVProductsDB-v1");
    EXPECT_EQ(schema(),
              "CREATE TABLE product (id INTEGER PRIMARY KEY, purchaseCredits CHAR, chargeCredits CHAR, productId CHAR, "
              "consumable CHAR, disableAnalytics CHAR, name CHAR)");
    products.createDB(catalogue);
    // The temporary "air" can be found by its id, but the list of ids leaves it out, unlike in the
    // current version.
    products.addNewProduct({.name = "air", .extraCredits = {{"pin", 1}}, .productId = "iap.air"});
    EXPECT_THAT(products.getIAPProductsList(), ElementsAre("iap.gold"));

    const Product hat = products.getProduct("hat'; --").value();
    const Product gold = products.getProduct("gold").value();
    products.buyProduct(gold, true);
    // Gold is consumable, so its count stays 0 after a purchase, whatever the balance.
    EXPECT_EQ(products.getPurchaseCount(gold), 0);
    products.buyProduct(hat);
    products.buyProduct(products.getProductForId("iap.air").value(), true);
    EXPECT_EQ(products.getPurchaseCount(hat), 1);
    EXPECT_EQ(credits.getCredits("gold"), 0);
    // The hat and "air" both have pins as extra credits, but this version does not pay them.
    EXPECT_EQ(credits.getCredits("pin"), 0);
    // No purchase is recorded here, so taking the credit away also undoes the ownership.
    credits.removeCredits("hat");
    EXPECT_FALSE(products.alreadyBoughtProduct(hat));
}

// The products' database is one of the game's files: a disk that fails the game's file calls fails it too.
TEST(ProductsDatabaseCalls, TheProductsDatabaseIsReadAndWrittenThroughTheGamesFileCalls) {
    // The list and the hook are declared before the host, so they outlive it and any file call
    // made while it is torn down. Returning 0 lets each call go ahead.
    std::vector<std::filesystem::path> touched;
    support::FaultyCalls calls([&](support::FileCall, const std::filesystem::path& path) {
        touched.push_back(path.filename());
        return 0;
    });
    support::TestHost host({.fileCalls = &calls});
    BVLibrary library{host.runtime(), {}};
    library.core().loader.require<BVProductsDB>("bvkit.BVProductsDB")->createDB({{.name = "gold"}});
    EXPECT_THAT(touched, testing::Contains(std::filesystem::path("data.db")));
}

}  // namespace
}  // namespace bvkit
