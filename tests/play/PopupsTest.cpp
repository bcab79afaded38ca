/*
 * Plays the popups of the game screen: they are opened by signal, answered by a button's label or
 * the back key, and judged by their callbacks, the journal and the popup stack. Popups launches
 * the game and supplies the helpers, whose waits outlast the opening and the closing slide. Tests
 * that look into a slide send the signal and wait by themselves. PopupsGallery takes the same
 * fixture through several screen sizes and saves pictures.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "bvkit/BVContents/BVBackKeyListeners.hpp"
#include "bvkit/BVLibrary.hpp"
#include "game/Constants.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/ContentGame/ContentGame.hpp"
#include "game/Screens/ScreenSignals.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "game/Util.hpp"
#include "support/JournalLines.hpp"
#include "support/Saves.hpp"

namespace game {
namespace {

using testing::Contains;
using testing::IsSupersetOf;

class Popups : public testing::Test {
protected:
    // The game is launched in the constructor, so a derived fixture can choose the save and the
    // options.
    explicit Popups(const support::SavedParty& party = {}, const support::TestOptions& options = support::kAtOnce)
        : play(options, support::saved(party)) {}

    bvkit::BVNotification& signals() { return play.game().library().core().notification; }
    int openPopups() { return play.game().screen()->popupStack().getAmountContents(); }
    std::vector<std::string> hits() { return support::eventHits(play->journal()); }

    void open(const ContentRequest& request) {
        signals().notify(kShowPopup, request);
        // Long enough for the popup to have opened and to take input.
        play->wait(550ms);
    }
    /// A button's label, or the back key for "back"; then the popup has time to go.
    void closeBy(std::string_view way) {
        if (way == "back") {
            play.command("back");
        } else {
            play->tapText(way);
        }
        // Covers the whole closing, including the callback that comes at its end.
        play->wait(650ms);
    }

    support::Playthrough play;
    int calls = 0;
    Callback countCall = [this] { ++calls; };
};

TEST_F(Popups, TakeNoInputWhileTheyMoveAndCallBackOnceTheyHaveGone) {
    bool menuAsked = false;
    const auto listener = signals().registerListener(kShowMenu, [&](const ContentRequest&) { menuAsked = true; });
    // Empty means that the callback has not run, which a plain 0 could not tell from a stack that
    // was empty when it did.
    std::optional<int> openAtCallback;
    signals().notify(kShowPopup, {popupBackgroundRewardVelFile,
                                  BackgroundRewardParams{1234567, [&] { openAtCallback = openPopups(); }}});
    play->wait(400ms);
    // At 400 ms the popup is still moving, so neither the button nor the back key may close it.
    play->tapText("NICE!");
    play.command("back");
    play->wait(1s);
    // The popup is open now, but the menu button beneath it must stay out of reach.
    play->tapFrame("bt_menu_notpressed");
    EXPECT_THAT(play->texts(), IsSupersetOf({"While you were out...", "1.2 Mi ©"}));
    EXPECT_FALSE(play->showsFrame("bt_close_notpressed"));

    play->tapText("NICE!");
    play->wait(550ms);
    play->tapFrame("bt_menu_notpressed");
    // 550 ms into the closing the callback is still due. It comes within the next 100 ms, when the
    // popup has already left the stack.
    EXPECT_FALSE(openAtCallback);
    play->wait(100ms);
    EXPECT_EQ(openAtCallback, 0);
    EXPECT_FALSE(menuAsked);
}

TEST_F(Popups, TheBackKeyClosesTheLatestFirst) {
    open(popupTextVelFile);
    open(popupMissingCreditsVelFile);
    closeBy("back");
    // Only the upper popup went; the text popup beneath it is still there.
    EXPECT_TRUE(play->showsText("WARNING!"));
    EXPECT_EQ(openPopups(), 1);
    closeBy("back");
    EXPECT_EQ(openPopups(), 0);
}

TEST_F(Popups, PoppingEverythingLeavesNoLockAndCallsBackOnlyOneThatWasClosing) {
    const ContentRequest request{popupMissingCreditsVelFile, MissingCreditsParams{.callback = countCall}};
    open(request);
    play->tapFrame("bt_close_notpressed");
    // The first popup is closing and the second has just begun to open when both are popped. The
    // first was already answered, so it still calls back; the second does not, hence one call.
    signals().notify(kShowPopup, request);
    signals().notify(kPopAllContents);
    play->wait(1s);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(openPopups(), 0);
    EXPECT_FALSE(play.game().library().backKey().isLocked());

    bool menuAsked = false;
    const auto listener = signals().registerListener(kShowMenu, [&](const ContentRequest&) { menuAsked = true; });
    // Touches must get through again too, not only the back key.
    play->tapFrame("bt_menu_notpressed");
    EXPECT_TRUE(menuAsked);
}

TEST_F(Popups, MissingDiamondsLeadToTheStoreAndMissingTokensOnlyClose) {
    std::string menu;
    const auto listener = signals().registerListener(
        kShowMenu, [&](const ContentRequest& request) { menu = request.params<MenuParams>().shopType; });
    open({popupMissingCreditsVelFile, MissingCreditsParams{.premiumCurrency = true, .callback = countCall}});
    EXPECT_TRUE(play->showsText("Not enough time tokens!"));
    // For tokens the button merely closes the popup and calls back.
    closeBy("OK");
    EXPECT_EQ(calls, 1);

    open({popupMissingCreditsVelFile, MissingCreditsParams{.callback = countCall}});
    EXPECT_TRUE(play->showsText("Not enough diamonds!"));
    play->tapText("Get");
    // The store is asked for only after the popup has gone, so that the two do not overlap. This
    // way out does not call back, and the count stays at 1.
    EXPECT_EQ(menu, "");
    play->wait(650ms);
    EXPECT_EQ(menu, "Shop");
    EXPECT_EQ(calls, 1);
}

TEST_F(Popups, TheVideoOfferIsAcceptedAtOnceAndDeclinedOnceItHasGone) {
    double promised = 0;
    // The first callback receives the promised guests on acceptance, the second is called on a
    // refusal.
    VideoOfferParams params{true, [&](double guests) { promised = guests; }, countCall};
    open({popupVideoOfferVelFile, params});
    EXPECT_TRUE(play->showsText("win 20 guests?"));
    play->tapText("SURE!");
    // Acceptance is reported within the tap, before the popup has closed.
    EXPECT_EQ(promised, 20);
    play->wait(650ms);
    EXPECT_EQ(calls, 0);
    EXPECT_THAT(hits(), Contains("Video Ads|Video Ad accepted"));

    Economy& economy = play.game().economy();
    economy.party.addUnit(5);
    open({popupVideoOfferVelFile, params});
    // Once something earns, the offer follows the income instead of the 20 shown before.
    const double offer = economy.party.getCoinsPerSecond() * economy.tuning.videoBlimpSCMultiplier;
    EXPECT_TRUE(play->showsText("win " + formatHugeNumber(offer) + " guests?"));
    closeBy("NAH");

    params.available = false;
    // Without a video there is nothing to accept, and both ways out count as a refusal. With the
    // NAH above that makes three.
    for (const char* way : {"OK...", "back"}) {
        open({popupVideoOfferVelFile, params});
        EXPECT_FALSE(play->showsText("SURE!"));
        closeBy(way);
    }
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(std::ranges::count(hits(), "Video Ads|Video Ad refused"), 3);
}

TEST_F(Popups, TimeTravelShowsItsTokensAndStartsOnlyWhenConfirmed) {
    const auto listener = signals().registerListener(kRecreateUniverse, countCall);
    Economy& economy = play.game().economy();
    for (const int model : {1, 2, 3, 5}) {
        economy.party.addUnit(model);
    }
    open(popupRecreateUniverseVelFile);
    EXPECT_THAT(play->texts(), IsSupersetOf({"3", "(1 per Party Upgrade type)"}));
    closeBy("back");
    EXPECT_THAT(hits(), Contains("Restart|Cancelled Restart"));
    // Backing out is journalled but must not start the journey.
    EXPECT_EQ(calls, 0);

    // The relic adds its 2 to the 3 tokens of the upgrades, and the popup names both parts.
    economy.settings.write(keys::kPremiumCurrencyRelicBonus.key, 2);
    economy.settings.write(keys::kUniverseRecreatedCount, 1);
    open(popupRecreateUniverseVelFile);
    EXPECT_THAT(play->texts(), IsSupersetOf({"5", "(1 per Party Upgrade type + 2 relic bonus)"}));
    play->tapText("LET'S!");
    EXPECT_EQ(calls, 1);
    // One journey is already on record, so this one is reported as number 2.
    EXPECT_THAT(hits(), Contains("Restart|Confirmed Restart|For the 2th time|2"));
}

// Takes WithParamInterface and not TestWithParam, because Popups already derives from
// testing::Test and a second such base would be ambiguous.
class PopupsGallery : public Popups, public testing::WithParamInterface<Size> {
protected:
    PopupsGallery() : Popups(support::kFullParty, {.profile = host::Profile::Simulator, .pixels = GetParam()}) {}

    void picture(std::string_view name) {
        // The size is part of the name, as in popups/van-640x960, so the runs do not overwrite
        // each other's pictures.
        play->savePicture(fmt::format("{}-{}x{}", name, GetParam().width, GetParam().height));
    }
};

TEST_P(PopupsGallery, EveryPopup) {
    // Gives the time travel popup its longer text, the one with the relic bonus.
    play.game().economy().settings.write(keys::kPremiumCurrencyRelicBonus.key, 2);
    const std::map<std::string, ContentRequest> popups{
        {"van", {popupBackgroundRewardVelFile, BackgroundRewardParams{987654}}},
        {"diamonds", popupMissingCreditsVelFile},
        {"tokens", {popupMissingCreditsVelFile, MissingCreditsParams{.premiumCurrency = true}}},
        {"warning", popupTextVelFile},
        {"time-travel", popupRecreateUniverseVelFile},
        {"share", popupFacebookShareVelFile},
        {"video", {popupVideoOfferVelFile, VideoOfferParams{.available = true}}},
        {"no-video", popupVideoOfferVelFile}};
    for (const auto& [name, request] : popups) {
        open(request);
        picture("popups/" + name);
        // Clears the stack at once, so the next popup does not stand on this one.
        signals().notify(kPopAllContents);
    }
}

TEST_P(PopupsGallery, TheHudWithEverythingOnIt) {
    Economy& economy = play.game().economy();
    // Long numbers show whether the counters have room for them.
    economy.credits.setCredits(kCreditSoftCurrency, 8.888e59);
    economy.credits.setCredits(kCreditHardCurrency, 28888);
    // The message comes in its own time, so the wait allows up to 16 s for it.
    play.waitForFrame("bg_message_left", 16s);
    for (const int multiplier : {2, 10}) {
        signals().notify(kMultiplierChange, multiplier);
        play->wait(300ms);
    }
    signals().notify(kShowLabel, {{120, 250}});
    // Short enough for the label to be still there when the picture is taken.
    play->wait(300ms);
    picture("hud/busy");
}

// The sizes have the proportions 2:3, 9:16 and 3:4, and each gallery test runs once for every one
// of them.
INSTANTIATE_TEST_SUITE_P(Screens, PopupsGallery, testing::Values(Size{640, 960}, Size{720, 1280}, Size{768, 1024}));

}  // namespace
}  // namespace game
