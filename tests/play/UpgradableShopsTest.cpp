/*
 * Drives the upgrade shops by touch through a `MenuPlay`, which each test sets up with the
 * purchases, balances or settings it needs. Buttons, alerts and markers are looked up by the name
 * of their row, so an empty result means that the row does not show them now. What a tap did is
 * then read from two sides: the economy behind the shop, and the screen, effects and journal in
 * front of it. Where a purchase or a switch has to be stored, the play is restarted and the
 * economy asked again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MenuPlay.hpp"
#include "game/Constants.hpp"
#include "support/JournalLines.hpp"

namespace play {
namespace {

using engine::Point;
using game::Currency;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// On a row whose next unit the guests can pay for; gone again once they cannot.
constexpr std::string_view kAlert = "icon_notification";
constexpr std::string_view kMarker = "like_balloon";
// The frames tell the present state, not what a tap will do: tapping `kInstrumentOn` switches the
// instrument off.
constexpr std::string_view kInstrumentOn = "bt_tapsound_notpressed";
constexpr std::string_view kInstrumentOff = "bt_tapnosound_notpressed";

// Sets the balance outright instead of adding to it, then gives an open shop 300 ms to show the
// change.
void setGuests(MenuPlay& play, double guests) {
    play.economy().credits.setCredits(game::kCreditSoftCurrency, guests);
    play->wait(300ms);
}

TEST(PartyShop, SellsTheNextModelAndThenOffersTheOneAfter) {
    MenuPlay play({});
    game::PartyUpgradablesManager& party = play.economy().party;
    play.open(Menu::Party);
    EXPECT_FALSE(play->showsText("Red Carpet"));
    EXPECT_FALSE(play.inRow("Disco Ball", kDiamondsButton));
    EXPECT_FALSE(play.inRow("Disco Ball", kAlert));
    EXPECT_EQ(play.inRow("Disco Ball", kGuestsButton), (Point{192, 171.5})) << "where the tutorial points";
    // The button is there although the price cannot be met, and a tap on it buys nothing.
    play.tapInRow("Disco Ball", kGuestsButton);
    EXPECT_EQ(party.quantity(1), 0);

    // Exactly the price, so that the balance of 0 below proves that it was charged once and in
    // full.
    setGuests(play, party.price(1, Currency::Soft));
    EXPECT_TRUE(play.inRow("Disco Ball", kAlert));
    // Empties the journal, so that what is read from it below comes from the purchase and not from
    // opening the shop.
    play->journal().take();
    play.tapInRow("Disco Ball", kGuestsButton);
    EXPECT_EQ(play.economy().ledger.guests(), 0);
    EXPECT_TRUE(play->showsText("x1"));
    EXPECT_FALSE(play.inRow("Disco Ball", kAlert));
    EXPECT_TRUE(play.inRow("Red Carpet", kGuestsButton));
    EXPECT_THAT(play.effects(), ElementsAre("BuyWithSC"));
    EXPECT_THAT(support::journalLines(play->journal(), "sound", {"file"}), Contains(testing::HasSubstr("CrowdLoop1")));
    EXPECT_THAT(support::eventHits(play->journal()),
                Contains("Game Event|Bought upgrade with SC|Party Stuff - Disco Ball"));

    // The economy is asked for anew after the restart; `party` was bound before it and is not used
    // again.
    play.crashAndRestart();
    EXPECT_EQ(play.economy().party.quantity(1), 1);
}

TEST(PartyShop, ScrollsToANewRowAndStopsGrowingAtTheLastModel) {
    // With 19 models owned two are left to buy, Zero-G Dance Floor and Moon Elevator, and the
    // guests suffice for both.
    MenuPlay play({.partyModels = 19, .guests = 1e30});
    play.open(Menu::Party);
    EXPECT_FALSE(play->showsText("Jello Bar")) << "rows out of view are not built";
    play.scrollTo("Zero-G Dance Floor");
    play.tapInRow("Zero-G Dance Floor", kGuestsButton);
    // The next row does not come with the tap itself, but within the wait that follows.
    EXPECT_FALSE(play->showsText("Moon Elevator"));
    play->wait(1300ms);
    play.tapInRow("Moon Elevator", kGuestsButton);
    play->wait(1300ms);
    EXPECT_TRUE(play.economy().party.getBestPurchasedModel().ownsAll);
    // The button rests at y = 415. A list that had grown by another row and scrolled on to it
    // would leave the button elsewhere.
    EXPECT_NEAR(play.inRow("Moon Elevator", kDiamondsButton).value().y, 480 - 40 - 25, 0.01);
}

TEST(PartyShop, GoesOnBuyingWhileHeld) {
    MenuPlay play({.partyModels = 1, .guests = 1e6});
    const auto units = [&] { return play.economy().party.quantity(1); };
    play.open(Menu::Party);
    // Looked up before the press, because a pressed button shows another frame and would not be
    // found by this one.
    const Point button = play.inRow("Disco Ball", kGuestsButton).value();
    play->down(button);
    // At 450 ms the hold has bought nothing yet. By 680 ms it has bought three times, 80 ms apart,
    // which makes 1 + 3 = 4; the next would be due at 720 ms.
    play->wait(450ms);
    EXPECT_EQ(units(), 1);
    play->wait(230ms);
    EXPECT_EQ(units(), 4) << "at 480, 560 and 640 ms";
    play->up(button);
    play->wait(1s);
    EXPECT_EQ(units(), 5) << "and one more on release";
}

TEST(PartyShop, EndsAHoldWhenTheGuestsRunOut) {
    MenuPlay play({.partyModels = 1});
    play.open(Menu::Party);
    // Enough for one more unit, with half a price left over, which cannot pay for the next.
    setGuests(play, 1.5 * play.economy().party.price(1, Currency::Soft));
    const Point button = play.inRow("Disco Ball", kGuestsButton).value();
    play->down(button);
    play.waitUntil([&] { return play.economy().party.quantity(1) == 2; });

    // Guests that arrive before the next purchase would be due must not revive the hold.
    setGuests(play, 1e6);
    // The release of a running hold buys one more unit, as the test above shows. This hold has
    // ended, so neither the new guests nor the release may add to the 2.
    play->up(button);
    play->wait(1s);
    EXPECT_EQ(play.economy().party.quantity(1), 2);
    EXPECT_TRUE(play.inRow("Disco Ball", kGuestsButton)) << "it no longer looks pressed";
}

TEST(PartyShop, SellsForDiamondsOnceTheBasicsAreLearnt) {
    MenuPlay play({.partyModels = 1, .diamonds = 1});
    play.open(Menu::Party);
    // Written while the shop is open, so the row has to follow the setting without being opened
    // again.
    play.settings().write(game::keys::kDidBasicTutorial, false);
    play->wait(300ms);
    play.tapInRow("Disco Ball", kDiamondsButton);
    EXPECT_EQ(play.diamonds(), 1);

    play.settings().write(game::keys::kDidBasicTutorial, true);
    play->wait(300ms);
    play->journal().take();
    play.tapInRow("Disco Ball", kDiamondsButton);
    EXPECT_EQ(play.diamonds(), 0);
    EXPECT_TRUE(play->showsText("x2"));
    EXPECT_THAT(play.popupsAskedFor(), IsEmpty());

    // The only diamond is spent, so this tap buys nothing and asks for the popup instead. That
    // popup accounts for "MenuOpen" after the "BuyWithHC" of the purchase.
    play.tapInRow("Disco Ball", kDiamondsButton);
    EXPECT_EQ(play.economy().party.quantity(1), 2);
    EXPECT_THAT(play.popupsAskedFor(), ElementsAre(game::popupMissingCreditsVelFile));
    EXPECT_THAT(play.effects(), ElementsAre("BuyWithHC", "MenuOpen"));
}

TEST(PartyShop, MarksTheBestBuyForTheOwnerOfTheOptimizer) {
    MenuPlay play({.partyModels = 8, .guests = 1e12});
    play.open(Menu::Party);
    EXPECT_FALSE(play->showsFrame(kMarker));

    bvkit::Product& optimizer = *play.economy().products.getProduct(game::kProductPartyGuide);
    // The row is on screen already and has to gain its marker where it stands. The scrolling below
    // then takes it out of view and back.
    play.economy().products.buyProduct(optimizer, /*fromIAP=*/true);
    play.core().notification.notify(bvkit::kNotificationDidBuy, optimizer);
    EXPECT_TRUE(play.inRow("Disco Ball", kMarker));
    play.scroll(200);
    play.scroll(-200);
    EXPECT_TRUE(play.inRow("Disco Ball", kMarker)) << "a row that is built again knows";

    // Buys units until another model is the better buy. The limit of 20 turns a marker that never
    // moves into a failure instead of an endless loop.
    for (int units = 0; units < 20 && play.inRow("Disco Ball", kMarker); ++units) {
        play.tapInRow("Disco Ball", kGuestsButton);
    }
    EXPECT_TRUE(play.inRow("Red Carpet", kMarker));
    EXPECT_EQ(play->findFrame(kMarker).size(), 1U);
}

TEST(SoundShop, SwitchesAnInstrumentWithoutLosingItsGuests) {
    // The switch was left off in an earlier timeline.
    MenuPlay play({.guests = 1000, .settings = {{"enabledInstruments", {{"CassetePlayer", false}}}}});
    play.open(Menu::Sound);
    EXPECT_FALSE(play.inRow("Cassete Player", kInstrumentOff));
    play.tapInRow("Cassete Player", kGuestsButton);
    // The purchase overwrites the `false` left in the settings, so a newly bought instrument
    // starts switched on.
    EXPECT_EQ(play.economy().tap.getEnableInstrument(1), true);
    const double perTap = play.economy().tap.getCoinsPerTap();

    play.tapInRow("Cassete Player", kInstrumentOn);
    EXPECT_EQ(play.economy().tap.getCoinsPerTap(), perTap);
    play.restart();
    play->wait(100ms);
    play.open(Menu::Sound);
    // The switch is an optional, and an empty one does not equal `false`: this passes only if the
    // "off" was really stored.
    EXPECT_EQ(play.economy().tap.getEnableInstrument(1), false);
    play.tapInRow("Cassete Player", kInstrumentOff);
    EXPECT_EQ(play.economy().tap.getEnableInstrument(1), true);
}

TEST(SoundShop, StoresTheSwitchThatAnOwnedRowShows) {
    MenuPlay play({.tapModels = 1});
    play.open(Menu::Sound);
    EXPECT_TRUE(play.inRow("Cassete Player", kInstrumentOn));
    EXPECT_EQ(play.economy().tap.getEnableInstrument(1), true);
    // A model that is not owned has no stored switch at all, which is different from one that is
    // off.
    EXPECT_EQ(play.economy().tap.getEnableInstrument(2), std::nullopt);
}

TEST(VanShop, SellsEachVanOnce) {
    MenuPlay play({.guests = 20'000, .diamonds = 20});
    play.open(Menu::Vans);
    EXPECT_TRUE(play->showsText("which is now 00h00m"));
    play.tapInRow("Party Van", kGuestsButton);
    EXPECT_TRUE(play->showsText("which is now 00h30m"));
    EXPECT_FALSE(play.inRow("Party Van", kGuestsButton));
    EXPECT_FALSE(play.inRow("Party Van", kDiamondsButton));

    // The second van takes all 20 diamonds, while the first was paid for with guests.
    play.tapInRow("Bigger Van", kDiamondsButton);
    EXPECT_EQ(play.diamonds(), 0);
    EXPECT_THAT(support::eventHits(play->journal()),
                Contains("Game Event|Bought upgrade with HC|Party Van - Bigger Van"));
    play.crashAndRestart();
    EXPECT_EQ(play.economy().capacity.getBestPurchasedModel().model, 2);
}

TEST(VanShop, SellsTheLargestForDiamondsAlone) {
    // More guests than a price is likely to ask, so the missing button is not a matter of the
    // balance.
    MenuPlay play({.vanModels = 4, .guests = 1e60});
    play.open(Menu::Vans);
    play.scrollTo("Party Train");
    EXPECT_FALSE(play.inRow("Party Train", kGuestsButton));
    EXPECT_FALSE(play.inRow("Party Train", kAlert));
    play.tapInRow("Party Train", kDiamondsButton);
    EXPECT_THAT(play.popupsAskedFor(), ElementsAre(game::popupMissingCreditsVelFile));
}

TEST(UpgradableShops, APurchaseEndsTheShopsLesson) {
    for (const auto& [menu, row, lesson] :
         {std::tuple{Menu::Sound, "Cassete Player", game::keys::kDidTapUpgradablesShopTutorial},
          {Menu::Vans, "Party Van", game::keys::kDidCapacityUpgradablesShopTutorial}}) {
        MenuPlay play({.guests = 20'000});
        play.open(menu);
        // Reset after the menu is open, so that only the purchase can set it again. The fallback
        // of `false` below makes a lost setting fail as well.
        play.settings().write(lesson, false);
        play.tapInRow(row, kGuestsButton);
        play.crashAndRestart();
        EXPECT_TRUE(play.settings().readBool(lesson, false)) << row;
    }
}

}  // namespace
}  // namespace play
