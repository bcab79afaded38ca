/*
 * Checks the HUD over a running game: balances, buttons, tap areas, alerts, the combo badge,
 * flying effects, the time travel button and the news ticker. Tests prepare a save, change the
 * economy or send a signal, let time pass, and then look up frames and texts on screen. Signals go
 * both ways: the tests send those the HUD reacts to and listen for those it sends. Many waits are
 * tied to an animation's length, so a changed duration there means changed waits here.
 */
#include <gmock/gmock.h>

#include "bvkit/BVLibrary.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Managers/NewsTexts.hpp"
#include "game/Screens/ScreenSignals.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "support/JournalLines.hpp"
#include "support/Saves.hpp"

namespace game {
namespace {

using support::kAtOnce;
using support::Playthrough;
using support::saved;
using testing::Contains;
using testing::IsSupersetOf;

bvkit::BVNotification& signalsOf(Playthrough& play) {
    return play.game().library().core().notification;
}

// at(0) throws when the frame is not on screen, so a missing frame fails the test instead of
// giving a made-up position.
Point centerOf(Playthrough& play, std::string_view frame) {
    return play->findFrame(frame).at(0).bounds.center();
}

TEST(Hud, ShowsTheBalancesAndRatesAndPublishesTheGuestStatistics) {
    Playthrough play(kAtOnce, saved({.guests = 123456, .diamonds = 7, .settings = {{"LifetimeGuests", 2e6}}}));
    std::map<std::string, std::string> stats;
    // The handle is kept to the end of the test. Being declared after stats, it is destroyed
    // before the map that its callback writes to.
    const auto listener =
        signalsOf(play).registerListener(kStatsUpdate, [&](const StatsUpdate& line) { stats[line.key] = line.value; });
    EXPECT_THAT(play->texts(), IsSupersetOf({"123,456", "0 ©/s", "1 ©/tap", "7"}));

    play.game().economy().ledger.earnGuests(1000);
    play->wait(300ms);
    EXPECT_THAT(play->texts(), Contains("124,456"));
    // The whole map is compared, so a further statistic would fail as well. The timeline's figure
    // is 123,456 + 1,000.
    EXPECT_EQ(stats, (decltype(stats){{"TimelineGuests", "124,456"}, {"LifetimeGuests", "2.1 Mi"}}));
}

TEST(Hud, EachButtonAsksForItsMenu) {
    Playthrough play(kAtOnce, saved({}));
    std::string asked;
    const auto listener = signalsOf(play).registerListener(
        kShowMenu, [&](const ContentRequest& request) { asked = request.params<MenuParams>().shopType; });
    // The menu names all differ, so a name left in asked by the previous button cannot pass for
    // the next one's.
    for (const auto& [frame, menu] : std::map<std::string, std::string>{{"bt_menu", "Menu"},
                                                                        {"bt_diamond", "Shop"},
                                                                        {"bt_menu_partystuff", "PartyUpgradable"},
                                                                        {"bt_menu_tapupgrades", "TapUpgradable"},
                                                                        {"bt_menu_partyvan", "CapacityUpgradable"},
                                                                        {"bt_powerups", "Powerups"},
                                                                        {"bt_achievements", "Achievements"},
                                                                        {"bt_relics", "Relics"}}) {
        play->tapFrame(frame + "_notpressed");
        EXPECT_EQ(asked, menu);
        play->wait(400ms);
        // The opened menu has to go, or it would cover the next button.
        signalsOf(play).notify(kPopAllContents);
    }
}

/// Where a tap on the game screen brings a guest: anywhere on the party between the bar along the top and the shop's
/// bar along the bottom, to the screen's edges, and nowhere on either bar.
TEST(Hud, TapsBetweenTheBarsBringGuestsAndTapsOnThemNone) {
    Playthrough play(kAtOnce, saved({}));
    // Joins the tiles of a bar into one vertical extent. The left and right sides are not filled
    // in, so use yMin and yMax alone.
    const auto extent = [&](std::string_view frame) {
        const std::vector<host::VisibleNode> tiles = play->findFrame(frame);
        EXPECT_FALSE(tiles.empty()) << frame;
        // Starts inside out, so the first tile replaces both limits: a tile from 10 to 50 gives
        // min(1e9, 10) = 10 and max(-1e9, 50) = 50.
        engine::Bounds bar{.yMin = 1e9, .yMax = -1e9};
        for (const host::VisibleNode& tile : tiles) {
            bar.yMin = std::min(bar.yMin, tile.shown.yMin);
            bar.yMax = std::max(bar.yMax, tile.shown.yMax);
        }
        return bar;
    };
    const engine::Bounds top = extent("bg_hud_top");
    const engine::Bounds bottom = extent("bg_hud_bot");
    const bvkit::BVScreenDimensions& screen = play.game().library().core().screen;
    struct Tap {
        std::string_view where;
        Point point;
        bool bringsAGuest;
    };
    // y grows downwards, so yMax + 4 lies just below the top bar and yMin - 4 just above the
    // bottom one. Points four units either side of an edge pin down where the party begins and
    // ends.
    for (const Tap& tap : {Tap{"on the top bar", {screen.centerX, top.yMin + 4}, false},
                           Tap{"just under the top bar", {screen.centerX, top.yMax + 4}, true},
                           Tap{"at the left edge", {screen.screenLeft + 2, screen.centerY}, true},
                           Tap{"at the right edge", {screen.screenRight - 2, screen.centerY}, true},
                           Tap{"just over the shop's bar", {screen.centerX, bottom.yMin - 4}, true},
                           Tap{"on the shop's bar", {screen.centerX, bottom.yMax - 4}, false},
                           Tap{"in the shop's bar's corner", {screen.screenRight - 2, bottom.yMax - 2}, false}}) {
        SCOPED_TRACE(tap.where);
        const double before = play.game().economy().ledger.guests();
        play->tap(tap.point);
        // Compared right after the tap with no wait between, so guests arriving over time cannot
        // be mistaken for the tap's.
        EXPECT_EQ(play.game().economy().ledger.guests() > before, tap.bringsAGuest);
        // A tap on a button of the bars opens its menu, which would take the next tap.
        signalsOf(play).notify(kPopAllContents);
        play->wait(400ms);
    }
}

TEST(Hud, SpacesTheShopButtonsEvenlyWithAndWithoutRelics) {
    Playthrough five(kAtOnce, saved({.settings = {{"kDidTimeMachineTutorial", false}}}));
    EXPECT_FALSE(five->showsFrame("bt_relics_notpressed"));
    // Five buttons spread around x 160 in steps of 61: -122, -61, 0, 61 and 122. The powerups
    // button is the fourth.
    EXPECT_NEAR(centerOf(five, "bt_menu_partystuff_notpressed").x, 160 - 122, 0.01);
    EXPECT_NEAR(centerOf(five, "bt_powerups_notpressed").x, 160 + 61, 0.01);

    Playthrough six(kAtOnce, saved({}));
    // The sixth button widens the row to 130.7 on both sides, which leaves steps of 2 * 130.7 / 5
    // = 52.28.
    EXPECT_NEAR(centerOf(six, "bt_menu_partystuff_notpressed").x, 160 - 130.7, 0.05);
    EXPECT_NEAR(centerOf(six, "bt_relics_notpressed").x, 160 + 130.7, 0.05);
}

TEST(Hud, AlertsWhileTheNextModelCostsFewerGuestsThanThereAre) {
    Playthrough play(kAtOnce, saved({.vanModels = 4}));
    Economy& economy = play.game().economy();
    // Sets the balance outright, has the HUD update, and returns how many alert icons are showing.
    const auto alertsWith = [&](double guests) {
        economy.credits.setCredits(kCreditSoftCurrency, guests);
        signalsOf(play).notify(kHudUpdateNotification);
        return play->findFrame("icon_notification").size();
    };
    const double price = economy.party.price(1, Currency::Soft);
    // Having exactly the price gives no alert; it takes one guest more.
    EXPECT_EQ(alertsWith(price), 0);
    EXPECT_EQ(alertsWith(price + 1), 1);
    EXPECT_EQ(alertsWith(1e60), 2) << "the fifth van is sold for diamonds only";

    signalsOf(play).notify(kBoughtGenericItemNotification, *economy.party.buy(1, Currency::Soft));
    // Model 1 is sold now, so the alert goes by the price of the next one, which the same balance
    // no longer exceeds.
    EXPECT_EQ(alertsWith(price + 1), 0);
    economy.settings.write(keys::kDidBasicTutorial, false);
    // Until the basic tutorial is done there is no alert, whatever the balance.
    EXPECT_EQ(alertsWith(1e60), 0);
}

TEST(Hud, OneBadgeFollowsTheComboAndTurnsSpecialAtTheRelicsMaximum) {
    Playthrough play(kAtOnce, saved({.settings = {{"maxRhythmMultiplierRelicBonus", 12}}}));
    // Waits out the badge's change and counts the normal badges. A result of 0 means either no
    // badge or the special one, which is why the text is checked as well.
    const auto reach = [&](int multiplier) {
        signalsOf(play).notify(kMultiplierChange, multiplier);
        play->wait(600ms);
        return play->findFrame("multiplier_normal_bg").size();
    };
    EXPECT_EQ(reach(1), 0);
    EXPECT_EQ(reach(2), 1);
    EXPECT_EQ(reach(10), 1);
    EXPECT_THAT(play->texts(), Contains("x10"));
    // The relic puts the maximum at 12, so 10 still has the normal badge and 12 the special one.
    EXPECT_EQ(reach(12), 0);
    EXPECT_THAT(play->texts(), Contains("x12"));

    // The badge already out stays at x 25 after the switch. One that appears later takes the other
    // side, 295, the mirror of 25 about the middle at 160. That is why the combo drops to 1 before
    // it rises again.
    play.game().economy().settings.write(keys::kLeftHandedMode, true);
    EXPECT_NEAR(centerOf(play, "multiplier_max_bg").x, 25, 0.01);
    EXPECT_EQ(reach(1), 0);
    EXPECT_FALSE(play->showsFrame("multiplier_max_bg"));
    reach(2);
    EXPECT_NEAR(centerOf(play, "multiplier_normal_bg").x, 295, 0.01);
}

TEST(Hud, LabelsRiseAndGo) {
    Playthrough play(kAtOnce, saved({.settings = {{"firstPlay", false}, {"cptRelicMultiplier", 2.5}}}));
    // Without a text of its own the label shows the guests per tap, here 1 * 2.5.
    signalsOf(play).notify(kShowLabel, {{100, 300}});
    signalsOf(play).notify(kShowLabel, {{200, 300}, "+3 Æ"});
    play->wait(400ms);
    EXPECT_LT(play->findText("+2.5 ©").at(0).bounds.center().y, 280);
    EXPECT_TRUE(play->showsText("+3 Æ"));
    play->wait(800ms);
    // A bare "+" matches either label, so one check covers both.
    EXPECT_FALSE(play->showsText("+"));
}

TEST(Hud, TheFlyingDiamondArrivesOnceAndIsRemoved) {
    Playthrough play(kAtOnce, saved({}));
    int arrivals = 0;
    signalsOf(play).notify(kDiamondEffect, {{100, 300}}, [&] { ++arrivals; });
    // Still in flight after 1250ms and arrived by 1350ms, which pins the length of the flight to
    // that tenth of a second.
    play->wait(1250ms);
    EXPECT_EQ(arrivals, 0);
    EXPECT_LT(centerOf(play, "diamond").y, 100);
    play->wait(100ms);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(play->showsFrame("diamond"));

    signalsOf(play).notify(kDiamondEffect, {{100, 300}}, [&] { ++arrivals; });
    // The second diamond is still in flight when the game restarts, so its callback has to run at
    // once instead of on arrival.
    signalsOf(play).notify(kRestartGame);
    EXPECT_EQ(arrivals, 2) << "a time travel must not swallow the diamonds";
}

TEST(Hud, TheTimeMachineBringsTheTimeTravelButton) {
    Playthrough play(kAtOnce, saved({.guests = 1e30}));
    Economy& economy = play.game().economy();
    // Buys the models in order and checks before each purchase that the button is still absent.
    // The assertions end the test at once; with a mere expectation, a refused purchase could keep
    // the loop running forever.
    for (int model = 1; !economy.party.boughtUpgradable("Time Machine"); ++model) {
        play->wait(300ms);
        ASSERT_FALSE(play->showsFrame("bt_timetravel_notpressed"));
        ASSERT_TRUE(economy.party.buy(model, Currency::Soft));
    }
    play.waitForFrame("bt_timetravel_notpressed", 300ms);
    EXPECT_EQ(play->findFrame("bt_timetravel_notpressed").at(0).bounds, (Bounds{258, 76, 314, 132}));

    // After a restart the button has to come from the saved purchase, not from the moment of
    // buying.
    play.restart();
    play->tapFrame("bt_timetravel_notpressed");
    play->wait(600ms);
    EXPECT_THAT(support::eventHits(play->journal()), Contains("Restart|Pressed Restart Button"));
    play->tapText("LET'S!");
    play->wait(1100ms);
    // The journey takes the Time Machine away with the other party models, and its button with it.
    EXPECT_FALSE(play->showsFrame("bt_timetravel_notpressed"));
}

// The empty search text matches any text node, so the line is recognised by comparing with the
// known news labels. Between two lines the result is empty.
std::optional<host::VisibleNode> newsLine(Playthrough& play) {
    for (const host::VisibleNode& node : play->findText("")) {
        if (std::ranges::count(newsTexts(), node.text, &NewsLine::label) > 0) return node;
    }
    return std::nullopt;
}

TEST(NewsTicker, ScrollsFittingLinesToTheirEndAndNeverRepeatsOne) {
    Playthrough play(kAtOnce, saved({.partyModels = 3}));
    std::string last;
    for (int cycle = 0; cycle < 6; ++cycle) {
        play->wait(14s);
        // Nothing may show 14 seconds after the last line went, and the next must come within two
        // more.
        ASSERT_FALSE(newsLine(play));
        play.waitUntil([&] { return newsLine(play).has_value(); }, 2s);
        // The previous line is passed in to be left out of the eligible ones, so a repeated line
        // fails here. In the first cycle it is still empty.
        EXPECT_THAT(eligibleNews(3, 0, last), Contains(newsLine(play)->text));
        last = newsLine(play)->text;

        double rightEnd = 0;
        // Samples the line every 200ms until it disappears. The last sample is kept, so the check
        // shows that the line's end had scrolled into view before it went.
        while (const auto line = newsLine(play)) {
            rightEnd = line->bounds.xMax;
            play->wait(200ms);
        }
        EXPECT_LE(rightEnd, 314.1) << last;
    }
}

TEST(NewsTicker, StaysFoldedDuringTheFirstTutorial) {
    Playthrough play(kAtOnce);
    // 16 seconds covers the 14 + 2 within which the test above sees a line appear.
    play->wait(16s);
    EXPECT_FALSE(play->showsFrame("bg_message_left"));
}

}  // namespace
}  // namespace game
