/*
 * Plays the menus of a launched game: a test opens one by signal or through MenuPlay, touches it
 * by frame name, row title or text, and lets time pass. It then reads the outcome from counted
 * signals, the journal, the visible texts and the economy. The waits are part of what is checked,
 * since a short one ends inside a menu's slide, where input is refused, and a long one ends after
 * it. The tests that relaunch the game open the menu again before they look at it, so what they
 * find has come through the save.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MenuPlay.hpp"
#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVShop/BVShop.hpp"
#include "bvkit/BVSocial/BVAchievementsManager.hpp"
#include "engine/Runtime.hpp"
#include "engine/render/DrawList.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Constants.hpp"
#include "game/Screens/ContentAchievements/RectsCache.hpp"
#include "game/Screens/ScreenSignals.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "support/JournalLines.hpp"

namespace play {
namespace {

using engine::Point;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

constexpr std::string_view kMoneyButton = "bt_buywmoney_notpressed";
constexpr std::string_view kCheckMark = "achievement_check";

/// The profile that has a store, ads and a social network.
const support::TestOptions kPhone{};

/// Counts a signal.
struct Heard {
    // The listener captures this, so a Heard has to stay at its address for as long as the signal
    // may arrive.
    template <typename AnySignal>
    Heard(MenuPlay& play, const AnySignal& signal)
        : subscription(play.core().notification.registerListener(signal, [this] { ++times; })) {}

    int times = 0;
    // Declared after the counter, so the count is ready before a signal can come in, and on
    // destruction the subscription goes first.
    engine::Subscription subscription;
};

// Sends the signal itself so that a caller can choose the parameters, and returns without waiting:
// the slide has only begun.
void showPartyShop(MenuPlay& play, game::MenuParams params = {"PartyUpgradable"}) {
    play.core().notification.notify(game::kShowMenu, {game::partyUpgradablesShopContentVelFile, std::move(params)});
}

TEST(MenuFrame, TakesNoInputWhileItSlidesAndReportsItsClosing) {
    MenuPlay play({});
    const Heard opened(play, game::kOpenedPartyUpgradablesShop);
    const Heard backToGame(play, game::kTutorialAction);
    const Heard closed(play, game::kClosedMenu);
    int callbacks = 0;
    showPartyShop(play, {.shopType = "PartyUpgradable", .callback = [&] { ++callbacks; }});
    EXPECT_EQ(opened.times, 1);
    // At 250 ms the opening slide still runs, so the back key and the close button must both be
    // swallowed. The check comes 100 ms later, which would show a press that was merely put off.
    play->wait(250ms);
    play->back();
    play->tapFrame("bt_close_notpressed");
    play->wait(100ms);
    EXPECT_EQ(backToGame.times, 0);

    // Now the menu is open and this press counts. The two presses 50 ms later fall into the
    // closing slide and must not report a second return to the game.
    play->back();
    play->wait(50ms);
    play->back();
    play->tapFrame("bt_close_notpressed");
    EXPECT_EQ(backToGame.times, 1);
    // Closing has two stages: kTutorialAction goes out as the slide starts, kClosedMenu and the
    // caller's callback only when it has ended, here within 300 ms of the press.
    EXPECT_EQ(closed.times, 0);
    play->wait(250ms);
    EXPECT_THAT(play.openMenus(), IsEmpty());
    EXPECT_EQ(closed.times, 1);
    EXPECT_EQ(callbacks, 1);
    // Exactly one sound each way, so the refused presses were silent too.
    EXPECT_THAT(play.effects(), ElementsAre("MenuOpen", "MenuClose"));
    EXPECT_THAT(support::screenHits(play->journal()), ElementsAre("Game", "Party Stuff", "Game"));
}

TEST(MenuFrame, ReplacesWhatIsOpenUnlessTheGameMenuOpenedIt) {
    MenuPlay play({});
    const Heard closed(play, game::kClosedMenu);
    play.open(Menu::Party);
    play.open(Menu::Party);
    // Asking for the menu that is already open starts no second opening, hence one sound for two
    // requests.
    EXPECT_THAT(play.effects(), ElementsAre("MenuOpen"));
    play.open(Menu::Settings);
    // The list is exact: the party shop is gone, while Settings stands on the game menu.
    EXPECT_THAT(play.openMenus(), ElementsAre("Menu", "Settings"));
    play.open(Menu::Game);
    play->tapText("SHOP");
    play->wait(350ms);
    EXPECT_THAT(play.openMenus(), ElementsAre("Menu", "Shop"));
    // A menu that is replaced or covered does not report itself as closed.
    EXPECT_EQ(closed.times, 0);

    // Each press takes off one layer, and the 300 ms let its slide end before the next one.
    play->back();
    play->wait(300ms);
    EXPECT_THAT(play.openMenus(), ElementsAre("Menu"));
    play->back();
    play->wait(300ms);
    EXPECT_THAT(play.openMenus(), IsEmpty());
}

TEST(MenuFrame, KeepsItsRowsWhenItReplacesAMenuOfItsOwnKind) {
    MenuPlay play({.partyModels = 1, .guests = 1000});
    play.open(Menu::Party);
    // The other shop type makes this a new request for the same kind of menu, not a repeat of the
    // one that is open.
    showPartyShop(play, {"another"});
    play->wait(350ms);
    play.tapInRow("Disco Ball", kGuestsButton);
    // The save owns one unit, so x2 appears only if the row survived the replacement and its
    // button still buys.
    EXPECT_TRUE(play->showsText("x2"));
}

TEST(MenuFrame, LeavesNoLockWhenItIsPoppedInASlide) {
    MenuPlay play({});
    // The first round pops the menu 100 ms into its opening slide. The second lets it open fully,
    // starts the closing and pops it at once.
    for (const bool closing : {false, true}) {
        showPartyShop(play);
        play->wait(closing ? 400ms : 100ms);
        if (closing) play->back();
        play.core().notification.notify(game::kPopAllContents);

        // A lock left over from the popped menu would show here, as a menu that does not open or a
        // back key that does nothing.
        play.open(Menu::Stats);
        play->back();
        play->wait(300ms);
        play.close();
        EXPECT_THAT(play.openMenus(), IsEmpty()) << closing;
    }
}

TEST(MenuRows, SpendNothingOnADrag) {
    const struct {
        Menu menu;
        std::string_view row, button;
        // Whether a press that only slides 15 units along the button is checked as well; the other
        // two strokes are made in every row.
        bool letsGoOfADrag;
    } kCases[] = {
        {Menu::Party, "Red Carpet", kGuestsButton, true},  {Menu::Sound, "Cassete Player", kDiamondsButton, true},
        {Menu::Vans, "Party Van", kGuestsButton, false},   {Menu::Powerups, "Leaflets", kDiamondsButton, false},
        {Menu::Relics, "Power Lyre", kTokensButton, true}, {Menu::Store, "10 Diamonds", kMoneyButton, true},
    };
    // The balances are there so that a stroke wrongly taken for a tap has something to spend and
    // shows up as a purchase.
    MenuPlay play({.partyModels = 2, .tapModels = 1, .guests = 1e6, .diamonds = 100, .timeTokens = 100});
    const Heard bought(play, bvkit::kNotificationDidBuy);
    const Heard askedTheStore(play, bvkit::kNotificationWillBuyIAP);
    for (const auto& [menu, row, frame, letsGoOfADrag] : kCases) {
        SCOPED_TRACE(row);
        play.open(menu);
        // value() throws when the button is not on screen, so a renamed row fails the test instead
        // of passing untouched.
        const Point button = play.inRow(row, frame).value();
        const auto stroke = [&](Point from, Point via, Point to) {
            play->down(from);
            play->move(via);
            play->wait(600ms);
            play->up(to);
        };
        // Off the button; onto it from the header; and along it, without ever leaving it.
        stroke(button, button - Point{60, 0}, button - Point{60, 0});
        stroke({160, 76}, button, button);
        if (letsGoOfADrag) stroke(button - Point{0, 8}, button + Point{0, 7}, button);
        // Purchases with the game's own currencies and requests to the store are announced by
        // different signals, so both are counted. The counters run on through the rows: the first
        // row reported is the one at fault.
        EXPECT_EQ(bought.times + askedTheStore.times, 0);
        EXPECT_EQ(play.diamonds(), 100);
    }

    play.open(Menu::Relics);
    const Point button = play.inRow("Power Lyre", kTokensButton).value();
    // A long drag that starts on a button must still move the list. The finger goes 120 units
    // towards smaller y, and Mayan Chocolate ends up at a smaller y than the pressed button had.
    play->drag(button, button - Point{0, 120});
    EXPECT_LT(play.inRow("Mayan Chocolate", kTokensButton).value().y, button.y) << "the list has taken the drag";
}

TEST(PowerupsShop, RunsAPowerupOnTheWallClock) {
    // Two diamonds pay for Leaflets exactly, which leaves nothing for the TV ad further down.
    MenuPlay play({.diamonds = 2});
    play.open(Menu::Powerups);
    EXPECT_THAT(play->texts(),
                IsSupersetOf({"Earns you 10x more © every tap for 2 minutes!", "Earns you 2x more ©/s for 24 hours!"}));
    play.tapInRow("Leaflets", kDiamondsButton);
    EXPECT_EQ(play.diamonds(), 0);
    EXPECT_EQ(play.economy().tap.getCoinsPerTap(), 10);
    EXPECT_FALSE(play.inRow("Leaflets", kDiamondsButton));
    EXPECT_THAT(support::eventHits(play->journal()), Contains("Game Event|Activated Powerup|Leaflets"));
    play.tapInRow("TV ad", kDiamondsButton);
    EXPECT_THAT(play.popupsAskedFor(), ElementsAre(game::popupMissingCreditsVelFile));
    // The refused TV ad must not be marked as running; the one mark belongs to Leaflets.
    EXPECT_EQ(play->findText("Active!").size(), 1U);

    // Leaflets last 120 s, and 118 of them pass while the game is not running. The powerup is
    // still active after the relaunch and ends within the next 2 s, so the time away counted.
    play.crashAndRestart(118s);
    play->wait(100ms);
    play.open(Menu::Powerups);
    EXPECT_TRUE(play.inRow("Leaflets", "powerup_active"));
    play.waitUntil([&] { return play.economy().tap.getCoinsPerTap() == 1; }, 2s);
    EXPECT_TRUE(play.inRow("Leaflets", kDiamondsButton));
    EXPECT_FALSE(play->showsText("Active!"));
}

TEST(RelicsShop, SellsARelicForGood) {
    // The shoes cost 10 of the 29 tokens, and the remaining 19 are too few for the Power Lyre.
    MenuPlay play({.timeTokens = 29});
    play.open(Menu::Relics);
    EXPECT_TRUE(play->showsText("Gives you a 50% ©/s bonus."));
    EXPECT_TRUE(play->showsText("makes Big Screens give 25 times more"));
    play.tapInRow("Dancing shoes of Hermes", kTokensButton);
    EXPECT_THAT(play->texts(), Contains("19"));
    EXPECT_TRUE(play.inRow("Dancing shoes of Hermes", kCheckMark));

    play.tapInRow("Power Lyre", kTokensButton);
    EXPECT_THAT(play.popupsAskedFor(), ElementsAre(game::popupMissingCreditsVelFile));

    // The crash comes without an orderly exit, so the relic must have been saved when it was
    // bought.
    play.crashAndRestart();
    play->wait(100ms);
    play.open(Menu::Relics);
    EXPECT_FALSE(play.inRow("Dancing shoes of Hermes", kTokensButton));
    // A bonus of 50% is kept as the factor 1.5.
    EXPECT_EQ(play.economy().relicValue(game::keys::kCpsRelicMultiplier), 1.5);
    EXPECT_EQ(play.economy().relicValue(game::keys::kMaxRhythmMultiplierRelicBonus), 10);
}

TEST(Store, FollowsWhatTheStoreGrants) {
    MenuPlay play({.partyModels = 1}, kPhone);
    // Goes through one purchase. The answer picks a button of the store's dialog: in this test 1
    // leads to a grant and 2 to none.
    const auto buy = [&](std::string_view row, int answer) {
        SCOPED_TRACE(row);
        play.scrollTo(row);
        play.tapInRow(row, kMoneyButton);
        play->wait(100ms);
        play->dialogs().answer(answer);
        // The indicator stays up until the store has decided, so what the caller checks next is
        // the final state.
        play.waitUntil([&] { return !play->dialogs().isActivityIndicatorShown(); });
    };
    play.open(Menu::Store);
    EXPECT_TRUE(play->showsText("$0.99"));
    buy("30 Diamonds", 2);
    EXPECT_EQ(play.diamonds(), 0);
    // Drops the sounds of the refused attempt, so that the list below holds those of the granted
    // one alone.
    play->journal().take();
    buy("30 Diamonds", 1);
    EXPECT_EQ(play.diamonds(), 30);
    // Diamonds can be bought again, so their button stays, unlike those of the one-time products
    // below.
    EXPECT_TRUE(play.inRow("30 Diamonds", kMoneyButton));
    EXPECT_THAT(play.effects(), ElementsAre("Button", "BuyIAP"));

    for (const char* once : {"Double Up", "Party Optimizer"}) {
        buy(once, 1);
        EXPECT_FALSE(play.inRow(once, kMoneyButton)) << once;
    }
    EXPECT_EQ(play.economy().party.getCoinsPerSecond(), 2);
    play.scrollTo("Remove Ads");
    EXPECT_FALSE(play.inRow("Remove Ads", kMoneyButton)) << "every purchase removes the ads";
}

TEST(Store, KeepsTheFreeOfferUntilItIsTaken) {
    MenuPlay play({});
    play.open(Menu::Store);
    play.restart(std::chrono::days(800));
    play->wait(100ms);
    play.open(Menu::Store);

    // Holds the callback that the store hands over with its popup request, so that the test
    // decides when the popup counts as closed.
    engine::Callback onPopupClosed;
    const auto requests =
        play.core().notification.registerListener(game::kShowPopup, [&](const game::ContentRequest& request) {
            onPopupClosed = request.params<game::ShareOfferParams>().callback;
        });
    // The tap has to come first, because it makes the store send the request that fills
    // onPopupClosed.
    play->tapText("FREE");
    // Closed without a share: the offer must remain.
    onPopupClosed();
    EXPECT_TRUE(play.inRow("Free Diamonds!", "bt_getfree_notpressed"));
    // Buys the free product directly, as the reward for a share would, and only then reports the
    // popup as closed.
    play.game().library().shop().buy(
        play.economy().products.getProduct(game::kProductHardCurrencyPackFreeFromFacebookShare));
    onPopupClosed();
    EXPECT_FALSE(play.inRow("Free Diamonds!", "bt_getfree_notpressed"));

    play.core().notification.notify(game::kPopAllContents);
    play.open(Menu::Store);
    // This callback was made by the store menu that has just been popped. It must cope with being
    // called after its menu has gone, and the new menu must not list the offer again.
    onPopupClosed();
    EXPECT_FALSE(play->showsText("Free Diamonds!"));
}

/// Of sound effects, music, notifications, special effects and left-handed mode.
std::vector<host::VisibleNode> checkboxes(MenuPlay& play) {
    std::vector<host::VisibleNode> nodes = host::visibleNodes(play->runtime());
    // The prefix covers the ticked and the unticked frame. Erasing keeps the order of the nodes,
    // and the indexes 0 to 4 depend on it.
    std::erase_if(nodes, [](const auto& node) { return !node.frame.starts_with("bt_checkbox"); });
    return nodes;
}

// Reads the drawn frames, not the stored settings, so it tells what the player sees.
std::vector<bool> ticks(MenuPlay& play) {
    std::vector<bool> ticked;
    for (const host::VisibleNode& box : checkboxes(play)) {
        ticked.push_back(box.frame == "bt_checkbox_pressed");
    }
    return ticked;
}

TEST(Settings, SwitchesTakeEffectAtOnceAndLast) {
    MenuPlay play({});
    // Looks the boxes up again for each tap, since the frames change with every switch; at()
    // throws if one is missing.
    const auto toggle = [&](int box) { play->tap(checkboxes(play).at(box).bounds.center()); };
    const auto isMuted = [&](const auto& group) { return play.game().library().audio().isGroupMuted(group); };
    play.open(Menu::Settings);
    EXPECT_THAT(ticks(play), ElementsAre(true, true, true, true, false));
    {
        // Lives in its own block, so it is gone before the game is relaunched below.
        const Heard mirrored(play, game::kLeftHandedModeChanged);
        for (int box = 0; box < 5; ++box)
            toggle(box);
        EXPECT_EQ(mirrored.times, 1);
    }
    EXPECT_TRUE(isMuted(game::sounds::kGeneralSoundGroup));
    EXPECT_TRUE(isMuted(game::sounds::kRhythmSoundGroup));

    play.crashAndRestart();
    play->wait(100ms);
    play.open(Menu::Settings);
    // Every switch is the opposite of its default, so a setting that fell back to the default
    // would be noticed.
    EXPECT_THAT(ticks(play), ElementsAre(false, false, false, false, true));
    EXPECT_EQ(play.settings().readBool("specialEffectsEnabled"), false);
    EXPECT_EQ(play.settings().readBool("kLeftHandedMode"), true);
    const Heard crowd(play, game::kSetCrowdSound);
    toggle(0);
    EXPECT_EQ(crowd.times, 1);
    // The menu was opened while sound effects were still off, so its own sound is missing and the
    // click of this switch is the first one heard.
    EXPECT_THAT(play.effects(), ElementsAre("Checkbox"));
    // Box 0 switches sound effects only; the rhythm group stays muted until box 1 is ticked.
    EXPECT_TRUE(isMuted(game::sounds::kRhythmSoundGroup));
}

TEST(Settings, RestoreBringsBackWhatTheStoreKnowsToBeOwned) {
    MenuPlay bought({}, kPhone);
    bought.open(Menu::Store);
    bought.scrollTo("Double Up");
    bought.tapInRow("Double Up", kMoneyButton);
    bought->wait(100ms);
    bought->dialogs().answer(1);
    bought->wait(100ms);

    // Another installation on the same store account.
    MenuPlay play({}, kPhone);
    // Carries over what the store knows, but not the save, so the game itself has no record of the
    // purchase. The copy fails if the target already has such a file, and it must precede the
    // restart, which makes the game read it.
    std::filesystem::copy(bought.dataDirectory() / "TestStore.json", play.dataDirectory());
    play.restart();
    play.waitForFrame("bt_menu_notpressed");
    play.open(Menu::Settings);
    EXPECT_FALSE(play.economy().products.alreadyBoughtProduct(game::kProductFasterGrowthSoftCurrency));
    play->tapText("Restore purchases");
    play->wait(100ms);
    EXPECT_TRUE(play.economy().products.alreadyBoughtProduct(game::kProductFasterGrowthSoftCurrency));
    // The product is back within 100 ms, but the indicator may stay for up to 11 s.
    play.waitUntil([&] { return !play->dialogs().isActivityIndicatorShown(); }, 11s);
}

TEST(AchievementsScreen, FillsItsRingsFromThePoolAndGivesThemBack) {
    MenuPlay play({});
    const std::size_t spare = play.game().ringSegments().size();
    // Posts further beats and returns how many nodes that added. std::ssize keeps the difference
    // signed, so a loss would show as a negative number.
    const auto showsAfterBeats = [&](double beats, std::string_view percent) {
        const auto before = std::ssize(host::visibleNodes(play->runtime()));
        play.game().achievements().postEvent("Beats", beats);
        play.core().notification.notify(game::kHudUpdateNotification);
        EXPECT_TRUE(play->showsText(percent)) << percent;
        return std::ssize(host::visibleNodes(play->runtime())) - before;
    };
    play.open(Menu::Achievements);
    play.scrollTo("Party Orvello");
    // The goal is 1000 beats and a full ring has 360 segments, both rounded down. 2 beats give
    // 0.72 of a segment, so none; 500 give 180; 999 give 359, which is 179 more, and 99%.
    EXPECT_EQ(showsAfterBeats(2, "0%"), 0);
    EXPECT_EQ(showsAfterBeats(498, "50%"), 180);
    EXPECT_EQ(showsAfterBeats(499, "99%"), 179);
    EXPECT_FALSE(play.inRow("Party Orvello", kCheckMark));

    // The thousandth beat completes it; the check mark is looked for after 260 ms.
    play.game().achievements().postEvent("Beats", 1);
    play->wait(260ms);
    EXPECT_TRUE(play.inRow("Party Orvello", kCheckMark));
    EXPECT_TRUE(play.inRow("Party Orvello", "icon_achievementon"));
    play.scrollTo("Extravaganza Eleganza");
    // Rings on screen hold segments from the shared pool. Closing must return them all, or each
    // visit would leave fewer for the next.
    EXPECT_LT(play.game().ringSegments().size(), spare);
    play.close();
    EXPECT_EQ(play.game().ringSegments().size(), spare);
}

/// What stands beside the first row of that title.
std::string valueOf(MenuPlay& play, std::string_view title) {
    // Relies on a value following its title directly in the list of texts. A title that is not
    // there gives an empty string.
    const Lines texts = play->texts();
    const auto row = std::ranges::find(texts, title);
    return row == texts.end() ? "" : *std::next(row);
}

TEST(StatsScreen, ShowsTheTimelineAndFollowsItsGuests) {
    MenuPlay play({.partyModels = 3, .tapModels = 2, .settings = {{"TimelineTaps", 1234}}});
    play.open(Menu::Stats);
    // Without a time travel there is just one set of numbers, so the heading that tells them apart
    // is left out.
    EXPECT_FALSE(play->showsText("In This Timeline"));
    EXPECT_EQ(valueOf(play, "Total Taps"), "1,234");
    EXPECT_EQ(valueOf(play, "Total Party Upgrades Bought"), "3");
    EXPECT_EQ(valueOf(play, "Total Tap Upgrades Bought"), "2");
    play.core().notification.notify(game::kStatsUpdate, {"TimelineGuests", "77"});
    // The rows show this timeline, so a lifetime update must not overwrite the 77.
    play.core().notification.notify(game::kStatsUpdate, {"LifetimeGuests", "88"});
    EXPECT_EQ(valueOf(play, "Total Guests Entered"), "77");
}

TEST(StatsScreen, AddsTheEarlierTimelinesAfterATimeTravel) {
    MenuPlay play({.tapModels = 2,
                   .guests = 50,
                   .settings = {{"kUniverseRecreatedCount", 1},
                                {"kFastestRecreationTime", 93784},
                                {"LifetimeGuests", 1000},
                                {"LifetimeTapUpgradables", 40}}});
    play.open(Menu::Stats);
    EXPECT_TRUE(play->showsText("All Time Records"));
    // 93784 s are 86400 + 7200 + 180 + 4, that is 1 day, 2 hours and 3 minutes; the odd 4 seconds
    // are dropped.
    EXPECT_EQ(valueOf(play, "Fastest Time Travel"), "01d02h03m");
    // valueOf finds the first row of a title, here the one of all time: 1000 earlier guests and
    // the 50 of now. The tap upgrades add up the same way, 40 + 2.
    EXPECT_EQ(valueOf(play, "Total Guests Entered"), "1,050");
    EXPECT_EQ(valueOf(play, "Total Tap Upgrades Bought"), "42");
    play.scroll(200);
    play->wait(1s);
    // The title now stands twice, once for all time and once for this timeline.
    EXPECT_EQ(play->findText("Total Party Van trips").size(), 2U);
}

}  // namespace
}  // namespace play
