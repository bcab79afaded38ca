/*
 * Runs the game's managers on a headless host with round tuning numbers, so that expected incomes
 * can be worked out by hand. EconomyTest owns the folders for saves and resources, and a Launch
 * holds one run of the game on them; relaunch ends a run and starts the next on the same saves.
 * Tests buy with own, let time pass with host().wait, comeBackAfter or relaunch, and then read
 * balances, settings or the notes that signals and the play field leave behind.
 * OfflineEarningsTest adds a fixed income and one van.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Files.hpp"
#include "game/BVConfig/LibraryConfig.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Managers/MoneyManager.hpp"
#include "game/Managers/TapManager.hpp"
#include "support/TestHost.hpp"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Round numbers in place of the shipped tuning: party model N brings 5 N guests a second, sound upgrade N brings N a
/// tap, and van N collects for 2 N hours.
Json roundTuning() {
    // The value for model N is step * N, stored at index N - 1.
    const auto multiples = [](double step, int count) {
        Json values = Json::array();
        for (int model = 1; model <= count; ++model) {
            values.push_back(step * model);
        }
        return values;
    };
    // A soft price is the base times 2 to the power of the model, times 1.25 for every soft unit
    // owned. Model 3 costs 30 * 8 = 240.
    return {{"PartyUpgradablesCPS", {{"values", multiples(5, 21)}}},
            {"TapUpgradablesCPT", {{"values", multiples(1, 14)}}},
            {"CapacityUpgradablesCFS", {{"values", multiples(7200, 6)}}},
            {"PartyUpgradablesFactors",
             {{"BaseValue", multiples(10, 21)},
              {"SoftCurrencyIndexFactor", 2},
              {"SoftCurrencyLevelFactor", 1.25},
              {"HardCurrencyIndex", 1.5},
              {"HardCurrencyLevel", 2}}},
            {"BootsRelicCPSMultiplierBonus", 0.25},
            {"ChocolateRelicCPSMultiplierBonus", 0.75},
            {"IdolRelicCPTMultiplierBonus", 2},
            {"MaskRelicPartyUpgradableMultiplier", {{"name", "Disco Ball"}, {"multiplier", 3}}},
            {"ScepterRelicPartyUpgradableMultiplier", {{"name", "Disco Ball"}, {"multiplier", 2}}},
            {"kMultiplierConstants", {{"kChangeValues", {5, 10, 15}}}}};
}

/// One run of the managers, with a play field that only takes notes.
struct Launch final : GuestSource, TappedHouse {
    explicit Launch(const support::TestOptions& options) : host(options) {}

    /// What the game screen does when the loading screen gives way to it.
    void showGame() {
        // Without party models the best model is 0, so the manager is given 1.
        money = std::make_unique<MoneyManager>(economy, *this, economy.party.getBestPurchasedModel().model + 1);
        taps = host.stage().add<TapManager>(economy, *this);
        money->gameObject_start();
        taps->gameObject_start();
        // Time away is settled first, with the powerups that ran during it; then the multipliers
        // are set for those still running.
        economy.time.checkTimeDiffAndRewards();
        economy.time.setMultipliers();
    }

    void startGuests() override { notes.emplace_back("stream"); }
    void spawnGuest() override { notes.emplace_back("guest"); }
    void setTapAnimation() override { notes.emplace_back("bounce"); }

    // The order of these members matters: library is built from host and economy from library, and
    // destruction runs the other way.
    support::TestHost host;
    bvkit::BVLibrary library{host.runtime(), libraryConfig(host.runtime().settings())};
    Economy economy{library};
    std::unique_ptr<MoneyManager> money;
    Ref<TapManager> taps;
    std::vector<std::string> notes;
    // Declared last and so destroyed first, while the economy that the subscriptions refer to
    // still exists.
    std::vector<Subscription> listeners;
};

struct EconomyTest : testing::Test {
    EconomyTest() {
        launch(roundTuning(), host::HeadlessHost::kDefaultNow);
        run->showGame();
    }

    void launch(const Json& remoteTuning, Seconds now) {
        // The old run has to end before its successor opens the same save folder.
        run.reset();
        const auto container = resources.path() / "StandIns/TagContainer.json";
        std::filesystem::create_directories(container.parent_path());
        // The tuning goes through a file, as the new run reads its tag container while it starts.
        engine::replaceFile(container, engine::toJsonText(remoteTuning));
        run = std::make_unique<Launch>(
            support::TestOptions{.data = saves.path(), .resources = resources.path(), .now = now});
        // Listeners end with their run, so this one is registered at every launch. The vans list
        // belongs to the fixture and keeps its entries across launches.
        on(kPartyVan, [this](double guests) { vans.push_back(guests); });
    }
    /// Quits, and launches as far as the loading screen.
    void relaunch(Seconds away) {
        host().runtime().exit();
        // The clock is read while the arguments are evaluated, before launch destroys the run it
        // belongs to.
        launch(roundTuning(), host().runtime().clock().wall() + away);
    }
    void comeBackAfter(Seconds away) {
        host().runtime().suspend();
        host().away(away);
        host().runtime().resume();
        // Resuming does not settle the time away by itself here; the check is called as the game
        // would.
        economy().time.checkTimeDiffAndRewards();
    }

    /// Buys a unit as a shop does, with guests that are handed over for it.
    void own(ItemType type, int model, Currency currency = Currency::Soft) {
        ModelsManager& shop = economy().models(type);
        // Adds exactly the price, so a purchase leaves the balance as it was and tests can expect
        // round totals afterwards.
        economy().credits.addCredits(creditOf(currency), shop.price(model, currency));
        economy().core.notification.notify(kBoughtGenericItemNotification, shop.buy(model, currency).value());
    }
    void activate(int powerup) { economy().powerups.activate(*economy().powerups.getPowerupByIndex(powerup)); }

    template <typename AnySignal, typename Listener>
    void on(AnySignal signal, Listener listener) {
        run->listeners.push_back(economy().core.notification.registerListener(signal, listener));
    }
    template <typename AnySignal>
    void noteEach(AnySignal signal) {
        on(signal, [this, signal] { run->notes.emplace_back(signal.name); });
    }
    // Empties the list as it returns it, so each call shows what has come since the one before.
    std::vector<std::string> takeNotes() { return std::exchange(run->notes, {}); }

    support::TestHost& host() { return run->host; }
    Economy& economy() { return run->economy; }
    double guests() { return economy().ledger.guests(); }
    double setting(std::string_view key) { return economy().settings.readNumber(key, 0); }

    static constexpr ItemType kParty = ItemType::PartyUpgradable;
    static constexpr ItemType kSound = ItemType::TapUpgradable;
    static constexpr ItemType kVan = ItemType::CapacityUpgradable;

    // Both folders are declared before run and therefore outlive it.
    support::TemporaryDirectory saves;
    support::TemporaryDirectory resources;
    std::unique_ptr<Launch> run;
    std::vector<double> vans;
};

TEST_F(EconomyTest, EachCurrencyHasItsOwnRisingPriceAndBothCountAsUnits) {
    const auto prices = [&] {
        return std::pair(economy().party.price(1, Currency::Soft), economy().party.price(1, Currency::Hard));
    };
    EXPECT_EQ(prices(), std::pair(20.0, 2.0));
    EXPECT_EQ(economy().party.price(3, Currency::Soft), 240);
    EXPECT_FALSE(economy().party.buy(1, Currency::Soft));
    own(kParty, 1);
    own(kParty, 1);
    own(kParty, 1, Currency::Hard);
    EXPECT_EQ(guests(), 0);

    relaunch(0s);
    // Two soft units make 20 * 1.25 * 1.25 = 31.25, shown as 31; one hard unit doubles 2 to 4.
    // Neither currency's units raise the other's price.
    EXPECT_EQ(prices(), std::pair(31.0, 4.0));
    // Income does not ask how a unit was paid for: three units at 5 make 15.
    EXPECT_EQ(economy().party.getCoinsPerSecond(), 15);
    EXPECT_EQ(run->library.tableToDisk().readObject("BVProductsFile.json")["SoftPartyUpgradable_1"]["purchaseCount"],
              2);
    EXPECT_FALSE(economy().party.upgradable(1, Currency::Hard).getNextLevelPrice(kCreditSoftCurrency));
    EXPECT_EQ(economy().upgradables.get(kParty, Currency::Soft, 22), nullptr);

    economy().credits.setCredits(kCreditSoftCurrency, 1e99);
    EXPECT_FALSE(economy().capacity.buy(5, Currency::Soft)) << "sold for diamonds only";
}

TEST_F(EconomyTest, TheBestModelEndsAtTheFirstGap) {
    for (const int model : {1, 2, 4}) {
        own(kParty, model);
    }
    // Models 1, 2 and 4 are owned, and the missing 3 ends the count at 2, although 4 is still
    // listed as purchased.
    EXPECT_EQ(economy().party.getBestPurchasedModel(), (BestPurchasedModel{2, false}));
    EXPECT_EQ(economy().party.getPurchasedModels().back().building, "JumboGlowsticks");
    EXPECT_FALSE(economy().party.boughtUpgradable("DJ"));
    // With no van the best model is 0, for which there is no entry.
    EXPECT_FALSE(economy().capacity.getModelByIndex(economy().capacity.getBestPurchasedModel().model));
    for (int model = 1; model <= 6; ++model) {
        // Hard currency buys every van, while the later ones are not sold for guests.
        own(kVan, model, Currency::Hard);
    }
    EXPECT_EQ(economy().capacity.getBestPurchasedModel(), (BestPurchasedModel{6, true}));
}

TEST_F(EconomyTest, RelicsDoubleIncomeAndPowerupsAllScaleTheIncome) {
    own(kParty, 1);
    own(kParty, 2);
    own(kSound, 3);
    for (const int relic : {1, 2, 4, 5, 9}) {
        economy().relics.info[relic - 1].performAction(economy().settings);
    }
    // Mask and scepter both name model 1 and multiply: 5 * 3 * 2 = 30, plus 10 from model 2. The
    // boots and chocolate bonuses are added to 1 and double the sum to 80.
    EXPECT_EQ(economy().party.getCoinsPerSecond(), (5 * 3 * 2 + 10) * (1 + 0.25 + 0.75));
    // A bare tap brings 1 and sound 3 adds 3; the idol's bonus of 2 makes the factor 3.
    EXPECT_EQ(economy().tap.getCoinsPerTap(), (1 + 3) * 3);

    economy().products.buyProduct(*economy().products.getProduct(kProductFasterGrowthSoftCurrency), true);
    activate(2);
    // Activating a running powerup again does not multiply twice: powerups 2 and 3 together give
    // 4, not 8.
    activate(2);
    activate(3);
    // The argument leaves the powerups out, so this is 80 doubled by the product; the balance
    // below includes them.
    EXPECT_EQ(economy().party.getCoinsPerSecond(true), 160);
    host().wait(2s);
    EXPECT_EQ(guests(), 2 * 4 * 160);
    EXPECT_EQ(setting(keys::kTimelineGuests), guests());
}

TEST_F(EconomyTest, TimeTravelKeepsVansPowerupsAndInstrumentSwitches) {
    own(kParty, 1);
    own(kSound, 2, Currency::Hard);
    own(kVan, 1);
    activate(1);
    economy().tap.setEnableInstrument(2, true);
    economy().tap.setEnableInstrument(1, false);
    economy().resetUpgrades();
    EXPECT_EQ(economy().party.getCoinsPerSecond(), 0);
    // The sound upgrade is gone, and the bare tap of 1 is multiplied by 10 through powerup 1.
    EXPECT_EQ(economy().tap.getCoinsPerTap(), 10);

    relaunch(0s);
    EXPECT_EQ(economy().party.price(1, Currency::Soft), 20);
    EXPECT_EQ(economy().capacity.getMaximumTime(), 2h);
    EXPECT_EQ(economy().settings.read("enabledInstruments"), (Json{{"CassetePlayer", false}, {"DadsStereo", true}}));
    EXPECT_EQ(economy().tap.getEnableInstrument(2), true);
    // An instrument that was never switched has no value, which is different from being off.
    EXPECT_EQ(economy().tap.getEnableInstrument(3), std::nullopt);
}

TEST_F(EconomyTest, ATapIsJudgedThenPaidThenShown) {
    // The touch callback sets the multiplier before the tap is paid, so even the first tap brings
    // 2 instead of 1.
    run->taps->setOnTouch([this] { economy().tap.setMultiplier(2); });
    noteEach(kShowLabel);
    // Drops the "stream" note that the start of the game left.
    takeNotes();
    // A quick drag across the screen counts as one tap.
    host().drag({10, 10}, {300, 400}, 50ms);
    EXPECT_EQ(guests(), 2);
    EXPECT_THAT(takeNotes(), ElementsAre("guest", "bounce", "kShowLabel"));

    // Without special effects the house does not bounce and no label appears, but the guest still
    // comes and the tap is paid.
    economy().settings.write(keys::kSpecialEffectsEnabled, false);
    host().tap({160, 240});
    EXPECT_EQ(guests(), 6);
    EXPECT_THAT(takeNotes(), ElementsAre("guest"));

    run->taps->gameObject_stop();
    host().tap({160, 240});
    // The tap after the stop is neither paid nor counted.
    EXPECT_EQ(setting(keys::kTimelineTaps), 2);
}

TEST_F(EconomyTest, TheTapFrequencyCoversTheLastSevenSeconds) {
    for (int tap = 0; tap < 14; ++tap) {
        host().tap({160, 240});
    }
    host().wait(500ms);
    // Fourteen taps of one guest over seven seconds make 2 a second. They came close together, so
    // they leave the window together and the figure falls straight to 0.
    EXPECT_EQ(economy().tap.getCoinsPerSecond(), 2);
    host().wait(6900ms);
    EXPECT_EQ(economy().tap.getCoinsPerSecond(), 2);
    host().wait(100ms);
    EXPECT_EQ(economy().tap.getCoinsPerSecond(), 0);
}

TEST_F(EconomyTest, PurchasesReachTheAchievementsAndANewModelGrowsTheHouse) {
    EXPECT_THAT(takeNotes(), ElementsAre("stream"));
    noteEach(kHouseEvolved);
    on(kAchievementEvent, [this](const std::string& name, double value) {
        run->notes.push_back(name + "=" + std::to_string(static_cast<int>(value)));
    });
    own(kParty, 3);
    // PartyUpgradables reports the best model without a gap, still 0 with model 3 alone and 1 once
    // model 1 follows. The house grows for model 3 but not for the lower model bought after it.
    EXPECT_THAT(takeNotes(), ElementsAre("PartyUpgradables=0", "DJ=1", "kHouseEvolved", "stream"));
    own(kParty, 1);
    EXPECT_THAT(takeNotes(), ElementsAre("PartyUpgradables=1", "Disco Ball=1"));
    own(kSound, 1);
    own(kVan, 1);
    economy().core.notification.notify(kBoughtGenericItemNotification, {ItemType::Powerup, 0, "Leaflets"});
    EXPECT_THAT(takeNotes(), ElementsAre("TapUpgradables=1", "Cassete Player=1", "CapacityUpgradables=1", "Party Van=1",
                                         "Leaflets=1"));

    // The two party models would bring 20 guests a second; with that income stopped, the balance
    // reported below is exactly 7.
    run->money->gameObject_stop();
    economy().ledger.earnGuests(7);
    noteEach(kHudUpdateNotification);
    host().wait(1s);
    EXPECT_THAT(run->notes, testing::Contains("kHudUpdateNotification").Times(4));
    EXPECT_THAT(run->notes, testing::Contains("AmountGuests=7").Times(1));
}

TEST_F(EconomyTest, APowerupSurvivesARestartAndEndsOnTime) {
    activate(1);
    // The powerup lasts 120 seconds, counted on the wall clock: 100 pass between the runs and the
    // rest in the waits below.
    relaunch(100s);
    run->showGame();
    // A second call must not apply the powerup twice; the tap is still worth 10 afterwards.
    economy().time.setMultipliers();
    host().wait(19900ms);
    EXPECT_EQ(economy().tap.getCoinsPerTap(), 10);
    host().wait(200ms);
    EXPECT_EQ(economy().tap.getCoinsPerTap(), 1);
    EXPECT_THAT(run->library.tableToDisk().readObject("PowerupClocks.json"), IsEmpty());
}

TEST_F(EconomyTest, RemoteListsWithGapsGiveWayToTheDefaults) {
    // The list 5, 10, 15 is indexed from zero, and anything past its end gets the last value.
    EXPECT_EQ(economy().tuning.hitsToLeave(1), 10);
    EXPECT_EQ(economy().tuning.hitsToLeave(7), 15);
    // An empty container leaves every setting at its shipped default.
    launch(Json::object(), 0s);
    // A copy, since the next launch destroys the economy it comes from.
    const Tuning shipped = economy().tuning;
    launch({{"PartyUpgradablesCPS", {{"values", {1, 2}}}},
            {"TapUpgradablesFactors", {{"BaseValue", {{"1", "cheap"}}}, {"SoftCurrencyLevelFactor", 3}}},
            {"kMultiplierConstants", {{"kChangeValues", Json::array()}}}},
           0s);
    EXPECT_EQ(economy().tuning.party.values, shipped.party.values);
    EXPECT_EQ(economy().tuning.tap.baseValue, shipped.tap.baseValue);
    // The fallback works value by value: the unusable BaseValue is replaced, while the factor from
    // the same table is kept.
    EXPECT_EQ(economy().tuning.tap.softCurrencyLevelFactor, 3);
    EXPECT_EQ(economy().tuning.multiplierChangeValues, shipped.multiplierChangeValues);
}

/// Five guests a second, and a van for two hours.
struct OfflineEarningsTest : EconomyTest {
    OfflineEarningsTest() {
        own(kParty, 1);
        own(kVan, 1);
    }

    void activateWith(int powerup, Seconds left) {
        activate(powerup);
        // The clock is rewritten to end after the given time. A negative value makes a powerup
        // that has already run out.
        const Seconds end = host().runtime().clock().wall() + left;
        economy().powerups.clockManager().setAbsoluteClock("kPowerup" + std::to_string(powerup), {end - 24h, end});
    }
};

TEST_F(OfflineEarningsTest, TheVansCollectUpToTheirCapacityAndComeAfterHalfAMinute) {
    EXPECT_FALSE(economy().settings.readNumber(keys::kLatestTimeEver)) << "a first start writes nothing";
    comeBackAfter(30s);
    // Thirty seconds are paid straight into the balance, 5 * 30, without a van; from 31 on a van
    // brings them.
    EXPECT_EQ(guests(), 150);
    comeBackAfter(31s);
    comeBackAfter(10h);
    economy().time.checkTimeDiffAndRewards();
    // Ten hours are cut to the van's two: 7200 * 5 = 36000. The extra check right after finds no
    // time left to pay.
    EXPECT_THAT(vans, ElementsAre(155, 36000));
    EXPECT_EQ(setting(keys::kTimelinePartyVans), 2);

    // Without an exit event, as after a power cut.
    launch(roundTuning(), host().runtime().clock().wall());
    run->showGame();
    EXPECT_EQ(guests(), 150 + 155 + 36000);
    EXPECT_EQ(setting(keys::kTimelineGuests), guests());
}

TEST_F(EconomyTest, WithoutAVanNothingIsCollected) {
    own(kParty, 1);
    comeBackAfter(10h);
    EXPECT_EQ(guests(), 0);
    EXPECT_THAT(vans, IsEmpty());
}

TEST_F(OfflineEarningsTest, OverlappingPowerupsMultiplyForAsLongAsEachLasts) {
    activate(1);
    activateWith(2, 60min);
    activateWith(3, -1min);
    activateWith(4, 30min);
    comeBackAfter(10h);
    // Both powerups run for the first half hour, giving 4, then one of them for another, giving 2,
    // and the last hour is plain: 14400 * 5 = 72000. Powerup 3 had ended before the absence and
    // powerup 1 affects taps, so neither counts.
    EXPECT_THAT(vans, ElementsAre(5 * (1800 * 4 + 1800 * 2 + 3600)));
    host().wait(100ms);
    EXPECT_EQ(economy().party.getCoinsPerSecond(), 5);
    EXPECT_EQ(economy().tap.getCoinsPerTap(), 1);
}

TEST_F(OfflineEarningsTest, PowerupsThatRanOutWaitBehindTheLoadingScreenToBePaid) {
    activateWith(2, 30min);
    activateWith(3, 60min);
    activate(4);
    relaunch(10h);
    // Time on the loading screen must not clear the expired powerups, as showGame still needs them
    // to work out the pay.
    host().wait(5s);
    run->showGame();
    EXPECT_THAT(vans, ElementsAre(5 * (1800 * 8 + 1800 * 4 + 3600 * 2)));
    host().wait(100ms);
    // Powerup 4 outlasts the ten hours and goes on doubling the 5.
    EXPECT_EQ(economy().party.getCoinsPerSecond(), 10);
}

TEST_F(OfflineEarningsTest, ClosingAMinimisedGameOrItsLoadingScreenLosesNoTime) {
    host().runtime().suspend();
    host().away(20min);
    relaunch(20min);
    relaunch(20min);
    run->showGame();
    // Three stretches of 20 minutes add up to one payment for an hour. Neither quitting while
    // suspended nor quitting before showGame may move the start of the absence.
    EXPECT_THAT(vans, ElementsAre(5 * 3600));
}

TEST_F(OfflineEarningsTest, AClockThatWasSetBackCostsADayAndWarnsOnce) {
    noteEach(kPopAllContents);
    on(kShowPopup, [this](const ContentRequest& request) { run->notes.emplace_back(request.path()); });
    takeNotes();
    // Otherwise the waits below would bring in ordinary income and spoil the balance of 0.
    run->money->stopAllTimers();

    comeBackAfter(-1h);
    EXPECT_THAT(takeNotes(), IsEmpty());
    host().wait(1s);
    EXPECT_THAT(takeNotes(), ElementsAre("kPopAllContents", "Screens.Popups.ContentPopupText"));
    // This brings the clock 22 hours past its old reading, yet still within a day of the moment
    // the setback was noticed, so nothing is paid and no second warning appears.
    comeBackAfter(23h);
    host().wait(1s);
    EXPECT_THAT(takeNotes(), IsEmpty());
    EXPECT_EQ(guests(), 0);

    comeBackAfter(1h + 98s);
    // The day is over after one more hour. The 98 seconds beyond it and the two waits of a second
    // make 100 seconds at 5 guests.
    EXPECT_THAT(vans, ElementsAre(500));
    EXPECT_FALSE(economy().settings.readBool(keys::kFixedTimeTravel, true));
}

TEST_F(OfflineEarningsTest, AForcedCheckPaysTheWholeCapacity) {
    activate(3);
    comeBackAfter(0s);
    host().away(100s);
    economy().time.checkTimeDiffAndRewards(true);
    // Just 100 seconds have passed, and those are doubled by the powerup; the forced check fills
    // up the remaining 7100 of the van's 7200 seconds at the plain rate.
    EXPECT_THAT(vans, ElementsAre(5 * (100 * 2 + 7100)));
}

}  // namespace
}  // namespace game
