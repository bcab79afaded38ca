/*
 * Plays the whole game screen: first launch, menu requests and locks, purchases, walking guests
 * and time travel. Tests act either as a player, through taps and waits, or by sending the signals
 * the screen listens to. They then read sounds, frames, stacks and saved settings. forgetSounds
 * marks the point from which sounds count, so its place among the steps matters.
 */
#include "PlayFixture.hpp"
#include "support/JournalLines.hpp"

namespace game {
namespace {

using testing::Contains;
using testing::Not;
using testing::StartsWith;

class GameScreenTest : public PlayFixture {
protected:
    // Earns the price first so that the purchase can be paid; value() throws if it is refused all
    // the same. No shop is involved, so the signals about the purchase and the crowd's sound are
    // sent by hand.
    void buyPartyModel(int model) {
        economy().ledger.earnGuests(economy().party.price(model, Currency::Soft));
        signals().notify(kBoughtGenericItemNotification, economy().party.buy(model, Currency::Soft).value());
        signals().notify(kSetCrowdSound);
    }
};

// A menu with nothing in it but the id taken from shopType, enough to fill the stacks without a
// real menu's contents.
class BareMenu final : public bvkit::BVContent {
public:
    using Params = MenuParams;
    BareMenu(bvkit::BVContentStack& stack, const Params& params) : BVContent(stack, params.shopType) {}
};

TEST_F(GameScreenTest, AFirstLaunchFollowsTheLoadingScreenAndHasNoCrowd) {
    start({.settings = {{"firstPlay", true}}}, Json::object(), {});
    // No screen after 4.9 seconds, and a target within one more, puts the end of loading between
    // 4.9 and 5.9 seconds.
    host().wait(4900ms);
    EXPECT_EQ(play().game().screen(), nullptr);
    play().waitForFrame("target", 1s);
    // Noted as the target appears, and compared at the end with the recreation time read after a
    // crash, so the start of the run must be saved early and survive.
    const double began = economy().core.epochSeconds();
    host().wait(5s);
    EXPECT_THAT(support::screenHits(host().journal()), Contains("Game"));
    EXPECT_THAT(support::errorHits(host().journal()), testing::IsEmpty());
    EXPECT_THAT(sounds(), Not(Contains(StartsWith("CrowdLoop"))));
    EXPECT_EQ(walkingGuests(), 0);
    EXPECT_TRUE(takesTaps());
    host().wait(400ms);
    EXPECT_EQ(walkingGuests(), 1);
    host().back();
    EXPECT_FALSE(play().command("scene")["dialog"].is_null()) << "it asks before leaving";

    play().crashAndRestart(1h);
    play().waitForFrame("target");
    EXPECT_EQ(setting(keys::kLastRecreationTime), began);
}

TEST_F(GameScreenTest, CarriesOutRequestsForMenusAndLocks) {
    start();
    bvkit::defineContent<BareMenu>(economy().core.loader, "BareMenu");
    // Four requests but three opening sounds: the second "Shop" is turned down because a menu with
    // that id is already open.
    for (const char* id : {"Menu", "Settings", "Shop", "Shop"}) {
        signals().notify(kShowMenu, {"BareMenu", MenuParams{id}});
    }
    // A request that names no content must leave the popup stack empty.
    signals().notify(kShowPopup, {});
    EXPECT_THAT(sounds(), Contains("MenuOpen").Times(3));
    EXPECT_TRUE(screen().popupStack().isEmpty());

    bvkit::BVContent* shop = screen().menuStack().peekContent();
    // Removes what lies below the given menu and keeps the menu itself, so three become one.
    signals().notify(kPopUnderneathContents, shop);
    EXPECT_EQ(screen().menuStack().getAmountContents(), 1);
    EXPECT_EQ(screen().menuStack().peekContent(), shop);
    signals().notify(kPopAllContents);
    // The menu named here is no longer on the stack, and the request must leave the stack empty.
    signals().notify(kPopUnderneathContents, shop);
    EXPECT_TRUE(screen().menuStack().isEmpty());

    signals().notify(kLockContentGame);
    // Locks are not counted: two of them are undone by a single unlock.
    signals().notify(kLockContentGame);
    EXPECT_FALSE(takesTaps());
    signals().notify(kUnlockContentGame);
    EXPECT_TRUE(takesTaps());
}

TEST_F(GameScreenTest, TheHouseAndTheCrowdGrowWithThePurchases) {
    start();
    // Model numbers at which a new crowd loop starts. At the others no loop may be heard, so model
    // 7, for example, must not restart CrowdLoop2.
    const std::map<int, std::string> loops{{1, "CrowdLoop1"}, {6, "CrowdLoop2"}, {12, "CrowdLoop3"}};
    // The first model at which each part of the house shows. It has to stay visible from there on,
    // so "carpet" is checked as absent at 1 and present from 2 to 21.
    const std::map<int, std::string> buildings{{2, "carpet"}, {8, "pediment"}, {17, "dino_body"}, {21, "lift_shaft"}};
    for (int model = 1; model <= 21; ++model) {
        forgetSounds();
        buyPartyModel(model);
        host().wait(2s);
        auto heard = sounds();
        std::erase_if(heard, [](const std::string& name) { return !name.starts_with("CrowdLoop"); });
        EXPECT_EQ(heard, loops.contains(model) ? std::vector{loops.at(model)} : std::vector<std::string>{}) << model;
        for (const auto& [from, frame] : buildings) {
            EXPECT_EQ(host().showsFrame(frame), model >= from) << frame << " at " << model;
        }
    }
    forgetSounds();
    host().wait(30s);
    EXPECT_THAT(sounds(), Contains("HouseDinosaur").Times(3));
}

TEST_F(GameScreenTest, GuestsSpecialOrNotLeaveNothingBehind) {
    start(support::kFullParty);
    host().wait(20s);
    // Counted after 20 seconds, when the crowd is already walking. The margin of 80 allows for
    // guests who happen to be about at the second count, while nodes left behind over nine minutes
    // would exceed it.
    const std::size_t nodes = host::countNodes(host().runtime());
    host().wait(9min + 3s);
    EXPECT_THAT(sounds(), Contains(StartsWith("SpecialGuests")));
    EXPECT_GT(walkingGuests(), 5);
    EXPECT_LT(host::countNodes(host().runtime()), nodes + 80);
}

TEST_F(GameScreenTest, ATimeTravelPaysItsTokensAndStartsAFreshRun) {
    start({.partyModels = 16,
           .tapModels = 4,
           .vanModels = 2,
           .guests = 5e11,
           .diamonds = 7,
           .settings = {{"premiumCurrencyRelicBonus", 2}, {"LifetimeBoxes", 3}, {"TimelineBoxes", 4}}});
    host().away(1h);
    support::reachCombo(play(), 2);
    support::tapOffTheBeat(play());
    host().wait(300ms);
    host().tapFrame("bt_timetravel_notpressed");
    play().waitForText("2 relic bonus");
    EXPECT_THAT(host().texts(), Contains("18"));
    press("LET'S!");
    // The tokens are paid while taps are still locked. Forgetting the sounds at this point means
    // that the CrowdLoop1 heard later belongs to the new run.
    play().waitUntil([&] { return credits(kCreditPremiumCurrency) > 0; });
    forgetSounds();
    EXPECT_FALSE(takesTaps());

    host().wait(5s);
    EXPECT_THAT(sounds(), Contains("CrowdLoop1"));
    EXPECT_FALSE(host().showsFrame("carpet"));
    EXPECT_FALSE(host().showsFrame("bt_timetravel_notpressed"));
    support::reachCombo(play(), 2);
    support::tapOffTheBeat(play());
    EXPECT_THAT(sounds(), Contains("BoxLoop")) << "the old box has given up its channel";

    // Restarting first makes the checks below read what was saved, not what was still in memory.
    play().crashAndRestart();
    EXPECT_EQ(credits(kCreditPremiumCurrency), 18);
    EXPECT_EQ(credits(kCreditHardCurrency), 7);
    EXPECT_EQ(guests(), economy().tuning.survivorsAmount);
    EXPECT_EQ(economy().party.getPurchasedUpgradesCount() + economy().tap.getPurchasedUpgradesCount(), 0);
    // Capacity upgrades survive the journey, while party and tap upgrades return to 0.
    EXPECT_EQ(economy().capacity.getPurchasedUpgradesCount(), 2);
    // The hour away gives 3600 seconds and the play around it about eight more.
    EXPECT_NEAR(setting(keys::kFastestRecreationTime), 3608, 4);
    EXPECT_GT(setting(keys::kLifetimeSurvivors), 5e11);
    const std::map<std::string_view, double> expected{{keys::kUniverseRecreatedCount, 1},
                                                      {keys::kLifetimeBoxes, 7},
                                                      {keys::kTimelineBoxes, 0},
                                                      {keys::kLifetimePartyUpgradables, 16},
                                                      {keys::kLifetimeTapUpgradables, 4}};
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(setting(key), value) << key;
    }
}

TEST_F(GameScreenTest, NeitherAComboNorASetBackClockOutlastsATimeTravel) {
    start({.partyModels = 16, .settings = {{"kFastestRecreationTime", 500}}});
    support::reachCombo(play(), 3);
    const auto menu = screen().menuStack().pushContentAndStart<BareMenu>(MenuParams{"Menu"});
    // Setting the clock back an hour makes the run seem to end before it began. Such a negative
    // time would beat the record of 500 if it were accepted.
    host().away(-1h);
    signals().notify(kGameEnding);
    // The combo of 3 is still running when the game ends, so a value of 1 shows that its
    // multiplier was dropped.
    EXPECT_DOUBLE_EQ(economy().tap.getCoinsPerTap(), 1);
    EXPECT_EQ(setting(keys::kFastestRecreationTime), 500);
    host().step();
    EXPECT_TRUE(menu->isAlive() && menu->stage()) << "an open menu moves into the new HUD";
}

}  // namespace
}  // namespace game
