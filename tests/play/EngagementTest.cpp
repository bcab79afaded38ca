/*
 * Drives the prompts, reminders and "More Games" page through a MenuPlay and judges them by what
 * is on screen and what the journal recorded. visitShop brings a prompt up, press and vote answer
 * it, and asksAfter restarts the game to see whether the question returns. For reminders, leave
 * suspends and resumes to collect what was scheduled, while shown reads what was displayed. Game
 * time moves through wait and restart, so successive absences add up within a test. The gallery
 * tests at the end save pictures.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MenuPlay.hpp"
#include "engine/net/HttpClient.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "support/JournalLines.hpp"
#include "support/LoopbackServer.hpp"

namespace play {
namespace {

using std::chrono::days;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

constexpr std::string_view kQuestion = "Having fun?";
constexpr std::string_view kRateButton = "Let's do it!";
constexpr std::string_view kDarkStar = "ratingstar_off";
const support::SavedParty kNotAsked{.gaveFeedback = false};

/// Opens a shop, and waits until a prompt over it would take touches.
void visitShop(MenuPlay& play) {
    play->wait(100ms);
    play.open(Menu::Party);
    play->wait(300ms);
}

// The second of waiting lets the dialog that was answered go and the next one arrive before the
// caller looks.
void press(MenuPlay& play, std::string_view label) {
    play->tapText(label);
    play->wait(1s);
}

// Stars count from 1 and the found frames from 0, so vote(play, 3) taps index 2. It finds stars by
// their dark frame, so call it while none is lit, or the indexes shift.
void vote(MenuPlay& play, int stars) {
    play->tap(play->findFrame(kDarkStar).at(stars - 1).shown.center());
    press(play, "Vote");
}

// The visit itself brings up the question, so after a true result the prompt is still open over
// the shop.
bool asksAfter(MenuPlay& play, engine::Seconds away) {
    play.restart(away);
    visitShop(play);
    return play->showsText(kQuestion);
}

TEST(FeedbackPrompt, WaitsForBothShopLessons) {
    MenuPlay play(kNotAsked);
    // One unfinished lesson is enough to hold back a prompt that the same save shows in the other
    // tests.
    play.settings().write(game::keys::kDidCapacityUpgradablesShopTutorial, false);
    visitShop(play);
    EXPECT_FALSE(play->showsText(kQuestion));
}

TEST(FeedbackPrompt, LeavesTheShopUsableAndReturnsAfterItsDelay) {
    MenuPlay play({.guests = 100, .gaveFeedback = false});
    visitShop(play);
    press(play, "Vote");
    play.tapInRow("Disco Ball", kGuestsButton);
    EXPECT_TRUE(play->showsText(kQuestion)) << "no vote without a star";
    EXPECT_EQ(play.economy().party.quantity(1), 0);

    // Going back counts as "Later": it closes the prompt but leaves the shop open, where the same
    // tap now buys.
    play->back();
    play->wait(1s);
    EXPECT_THAT(play.openMenus(), ElementsAre("PartyUpgradable"));
    EXPECT_THAT(support::eventHits(play->journal()), Contains("BV-General|Feedback|Later"));
    play.tapInRow("Disco Ball", kGuestsButton);
    EXPECT_EQ(play.economy().party.quantity(1), 1);

    // The first absence ends a minute short of three days, and the second adds that minute. The
    // few seconds of play in between are too short to close the gap early.
    EXPECT_FALSE(asksAfter(play, days(3) - 1min));
    EXPECT_TRUE(asksAfter(play, 1min));
}

TEST(FeedbackPrompt, ThanksForFewStarsAndAsksNoMore) {
    MenuPlay play(kNotAsked);
    visitShop(play);
    // Three stars is the highest vote tried that ends in thanks; the next test's four lead on to
    // the rating prompt.
    vote(play, 3);
    EXPECT_THAT(play->dialogs().topmost()->message, testing::HasSubstr("make Fiestora better"));
    EXPECT_THAT(support::eventHits(play->journal()), Contains("BV-General|Feedback|Confirm|3"));
    play->back();
    play->wait(100ms);
    // Thirty days is ten times the delay after "Later", so the question is gone for good rather
    // than postponed.
    EXPECT_FALSE(asksAfter(play, days(30)));
}

TEST(FeedbackPrompt, LeadsFromManyStarsToTheRating) {
    const struct {
        std::string_view button;
        // A std::string, because the check below appends it to a literal, which a string_view
        // would not allow.
        std::string hit;
        std::size_t storePages;
        bool asksAgain;
    } kCases[] = {{"Not now.", "Later", 0, true}, {"No, thanks.", "Never", 0, false}, {kRateButton, "Ok", 1, false}};
    for (const auto& [button, hit, storePages, asksAgain] : kCases) {
        SCOPED_TRACE(button);
        MenuPlay play(kNotAsked);
        visitShop(play);
        vote(play, 4);
        press(play, button);
        EXPECT_THAT(play.openMenus(), ElementsAre("PartyUpgradable"));
        EXPECT_THAT(support::eventHits(play->journal()), Contains("BV-General|Rating|" + hit));
        EXPECT_EQ(play->journal().entries("storePage").size(), storePages);
        // This looks for the first question, not the rating one: "Not now." brings the whole
        // prompt back, while the other two answers end it.
        EXPECT_EQ(asksAfter(play, days(30)), asksAgain);
    }
}

TEST(FeedbackPrompt, GivesWayToAnotherMenuWithoutLeavingALock) {
    // With 0ms the menu is requested right after the vote, before the rating prompt has had time
    // to appear; with 1000ms it has had a full second.
    for (const engine::Milliseconds pause : {0ms, 1000ms}) {
        MenuPlay play(kNotAsked);
        visitShop(play);
        play->tap(play->findFrame(kDarkStar).back().shown.center());
        play->tapText("Vote");
        play->wait(pause);
        play.open(Menu::Game);
        play->wait(1s);
        // How many menus remain may differ between the two pauses, so the loop stops once none is
        // open, and two presses must be enough.
        for (int presses = 0; presses < 2 && !play.openMenus().empty(); ++presses) {
            play->back();
            play->wait(1s);
        }
        EXPECT_THAT(play.openMenus(), IsEmpty());
        // A lock left behind by the interrupted prompt would show here, where Stats has to open on
        // top of Menu.
        play.open(Menu::Stats);
        EXPECT_THAT(play.openMenus(), ElementsAre("Menu", "Stats"));
    }
}

TEST(FeedbackPrompt, TunedToAskForARatingKeepsItsDelayToo) {
    support::TestOptions options = support::kAtOnce;
    // With this tuning the rating prompt comes first, without a vote, so the checks look for its
    // button instead of the question.
    options.settings["standIns"]["tagContainer"]["InteractionConfig"]["action"] = "rating";
    MenuPlay play(kNotAsked, options);
    visitShop(play);
    press(play, "Not now.");
    play.close();
    visitShop(play);
    EXPECT_FALSE(play->showsText(kRateButton));
    play.restart(days(3));
    visitShop(play);
    EXPECT_TRUE(play->showsText(kRateButton));
}

constexpr std::string_view kDaily = "Your party is pumping! Come play Fiestora!";
// One day is 24 * 3600 = 86400 seconds, written in the "delay|text" form that leave returns.
const std::string kDailyInADay = "86400|" + std::string(kDaily);

/// "delay|text" of what is scheduled as the player leaves.
Lines leave(MenuPlay& play) {
    // Emptying the journal first keeps an earlier leaving out of the result; otherwise a second
    // call in one run would find two badge lines.
    play->journal().take();
    play.command("suspend");
    const Lines scheduled = support::journalLines(play->journal(), "notification", {"delay", "text"});
    EXPECT_THAT(support::journalLines(play->journal(), "badge", {"number"}), ElementsAre("0"));
    play.command("resume");
    return scheduled;
}

Lines shown(MenuPlay& play) {
    play->wait(200ms);
    return support::journalLines(play->journal(), "notificationShown", {"text"});
}

TEST(Reminders, TellOfFullVansOnlyWhenThereAreVansAndGuestsToFillThem) {
    // The van reminder needs both a party and a van model. Whole lists are compared, so the order
    // counts too: 1800 seconds comes before 86400.
    const struct {
        support::SavedParty party;
        Lines scheduled;
    } kCases[] = {{{.partyModels = 1}, {kDailyInADay}},
                  {{.vanModels = 1}, {kDailyInADay}},
                  {{.partyModels = 1, .vanModels = 1},
                   {"1800|Your party van is full! Time to receive the guests!", kDailyInADay}}};
    for (const auto& [party, scheduled] : kCases) {
        MenuPlay play(party);
        EXPECT_EQ(leave(play), scheduled);
    }
}

TEST(Reminders, AreReplacedAtEachLeavingAndOutliveTheGame) {
    MenuPlay play({}, {});
    leave(play);
    // Leaving twice must not leave two reminders behind, or the launch 25 hours later would show
    // the text twice.
    leave(play);
    // 23 hours is less than the reminder's 24, so nothing is due yet. The later 25 hours pass it
    // and count as one day away.
    play.restart(23h);
    EXPECT_THAT(shown(play), IsEmpty());
    play.restart(25h);
    EXPECT_THAT(shown(play), ElementsAre(kDaily));
    EXPECT_THAT(support::eventHits(play->journal()), Contains("BV-Notifications|Opened app via : Basic|Days Away: 01"));
}

TEST(Reminders, ObeyTheSwitchOfTheSettingsScreen) {
    MenuPlay play({});
    const auto toggle = [&] {
        play.open(Menu::Settings);
        // The switch has no frame of its own here; it is reached 42 units to the right of the
        // alerts icon.
        play->tap(play->findFrame("icon_alerts").at(0).shown.center() + engine::Point{42, 0});
    };
    leave(play);
    toggle();
    // The reminder scheduled by leave would be due after 25 hours, so an empty list shows that
    // switching off also withdraws what was already scheduled.
    play.crashAndRestart(25h);
    EXPECT_THAT(shown(play), IsEmpty());
    EXPECT_THAT(leave(play), IsEmpty());
    toggle();
    EXPECT_THAT(leave(play), ElementsAre(kDailyInADay));
}

TEST(MoreGames, SaysThatTheShippedBuildHasNoPageAndReturnsToTheMenu) {
    MenuPlay play({}, {});
    play.open(Menu::Game);
    press(play, "MORE GAMES");
    EXPECT_THAT(play->texts(), IsSupersetOf({"More Games", "This build has no page to show here."}));
    play->back();
    EXPECT_FALSE(play->showsText("More Games"));
    // No page is configured, so the message has to appear without any request being made.
    EXPECT_THAT(play->journal().entries("http"), IsEmpty());
    play.close();
    EXPECT_THAT(play.openMenus(), IsEmpty());
}

TEST(EngagementGallery, ThePrompts) {
    MenuPlay play(kNotAsked);
    visitShop(play);
    play->savePicture("prompts/feedback");
    // Index 3 is the fourth star, enough for "Vote" to lead to the rating picture.
    play->tap(play->findFrame(kDarkStar).at(3).shown.center());
    play->savePicture("prompts/feedback-four-stars");
    press(play, "Vote");
    play->savePicture("prompts/rating");
    press(play, kRateButton);
    play->savePicture("prompts/store-page");
}

TEST(EngagementGallery, MoreGames) {
    // Declared outside the loop so that it outlives both games and keeps their requests for the
    // final check.
    support::LoopbackServer server;
    server.reply("/games", {.body = R"(<h1>Our other games</h1><a href="market://details?id=a.b">Another one</a>)"});
    for (const std::string& page : {std::string(), server.url("/games")}) {
        MenuPlay play({}, {.settings = {{"moreGames", {{"url", page}}}}});
        play.open(Menu::Game);
        press(play, "MORE GAMES");
        // Without this the picture could be taken before the page has arrived.
        play->runtime().http().waitUntilIdle();
        play->savePicture(page.empty() ? "prompts/more-games-shipped" : "prompts/more-games");
    }
    // The round without an address asks for nothing, so the first request belongs to the second
    // round. The game itself adds the query to the configured address.
    EXPECT_EQ(server.requests().at(0).target, "/games?from=fiestora");
}

}  // namespace
}  // namespace play
