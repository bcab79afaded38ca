/*
 * Plays the tutorial as a player would, with taps, the back key, quits and crashes, and checks
 * which step it stands at and whether the HUD is usable afterwards. The fixture starts a game on
 * chosen saves, answers prompts until a wanted step is reached, and then a test disturbs that
 * step. Steps and buttons are read from the running game each time, so the same helpers work after
 * a restart or a time travel. Most tests end by proving that the player is free again. A
 * parameterised gallery walks through the whole tutorial on several screen sizes, saves pictures
 * and checks the layout of its pages.
 */
#include <fmt/format.h>

#include "PlayFixture.hpp"
#include "bvkit/BVContents/BVBackKeyListeners.hpp"
#include "bvkit/BVLibrary.hpp"
#include "game/Screens/ContentTutorial/TutorialManager.hpp"
#include "support/TutorialPlayer.hpp"

namespace game {
namespace {

using enum TutorialStep;
using testing::Contains;
using testing::ElementsAre;

constexpr std::string_view kSoundShop = "bt_menu_tapupgrades_notpressed";
constexpr std::string_view kVanShop = "bt_menu_partyvan_notpressed";

/// The first run is over, and all four lessons are still to come.
support::SavedParty pupil(int partyModels = 1, double guests = 20000) {
    // The default 20000 guests cover the first model of either shop; with less than its price, a
    // shop's lesson would not begin.
    return {.partyModels = partyModels,
            .guests = guests,
            .tutorialDone = false,
            .settings = {{"kDidBasicTutorial", true}, {"kCurrentTutorialStep", "Idle"}}};
}

class Tutorial : public PlayFixture {
protected:
    void startNewPlayer(const support::TestOptions& options = support::kAtOnce) {
        start({.tutorialDone = false}, Json::object(), options);
    }

    TutorialStep step() { return screen().tutorial().step(); }
    void tapAndWait(std::string_view frame) {
        host().tapFrame(frame);
        host().wait(700ms);
    }
    /// Follows the tutorial until it prompts in that step.
    void followTo(TutorialStep target) {
        // The prompt is awaited before the step is compared, so on success the target's prompt is
        // up and still unanswered. If the tutorial already stands at the target, nothing is
        // answered. The limit of 100 ends the loop when the tutorial goes round in circles.
        for (int prompts = 0; prompts < 100 && support::awaitTutorialPrompt(play()) && step() != target; ++prompts) {
            support::answerTutorialPrompt(play());
        }
        // A failed ASSERT returns from this helper alone; the calling test carries on.
        ASSERT_EQ(step(), target);
    }
    // Needs a HUD with the time travel button. It returns as soon as the step changes, which may
    // be before the lesson's first prompt, so callers follow the tutorial from there.
    void travelInTime() {
        host().tapFrame("bt_timetravel_notpressed");
        press("LET'S!");
        play().waitUntil([this] { return step() == TimeTravelLesson; });
    }

    /// The buttons of the HUD that are not dimmed.
    std::vector<std::string> usableButtons() {
        std::vector<std::string> usable;
        for (const std::string name : {"bt_menu", "bt_diamond", "bt_menu_partystuff", "bt_menu_tapupgrades",
                                       "bt_menu_partyvan", "bt_powerups", "bt_achievements"}) {
            // A button counts as usable at an alpha of exactly 1. One that is not on the screen
            // makes at(0) throw, which fails the test instead of passing for a dimmed button. The
            // names come back in the order of the list above, which ElementsAre relies on.
            if (host().findFrame(name + "_notpressed").at(0).alpha == 1) usable.push_back(name);
        }
        return usable;
    }
    // Checks that no button is dimmed, no prompt comes and neither the back key nor taps are held
    // back, then opens and closes a menu for real. It leaves that menu closed, so a test can go on
    // tapping the HUD.
    void expectFreeToPlay() {
        EXPECT_EQ(usableButtons().size(), 7);
        EXPECT_FALSE(support::awaitTutorialPrompt(play()));
        EXPECT_FALSE(play().game().library().backKey().isLocked());
        EXPECT_TRUE(takesTaps());
        tapAndWait("bt_powerups_notpressed");
        EXPECT_EQ(screen().menuStack().getAmountContents(), 1);
        tapAndWait("bt_close_notpressed");
    }
};

// Runs on a playthrough of its own with no prepared saves, unlike the fixture's tests. After the
// restart, the absence of prompts and of the tutorial's music shows that the finished run was
// stored.
TEST(FirstLaunch, ANewPlayerFinishesTheFirstRunByDoingOnlyWhatItPointsAt) {
    support::Playthrough play;
    play.waitForFrame("tutorial_character2");
    EXPECT_THAT(support::soundsPlayed(play), Contains("TutorialLoop"));
    support::followTutorial(play);
    EXPECT_EQ(play.game().screen()->tutorial().step(), Idle);
    EXPECT_EQ(play.game().economy().party.quantity(1), 1);

    play.restart();
    play.waitForFrame("target");
    EXPECT_FALSE(support::awaitTutorialPrompt(play));
    EXPECT_THAT(support::soundsPlayed(play), testing::Not(Contains("TutorialLoop")));
}

TEST_F(Tutorial, APageStaysForASecondAndThenAnyTapOrTheBackKeyTurnsIt) {
    startNewPlayer();
    const auto tryToSkip = [this] {
        EXPECT_FALSE(takesTaps());
        play().command("back");
    };
    tryToSkip();
    // The page still holds 1600 ms after the first attempt; 200 ms later a tap turns it. The tap
    // lands on the menu button, yet must turn the page and open no menu, which the empty menu
    // stack confirms below.
    host().wait(1600ms);
    tryToSkip();
    EXPECT_TRUE(host().showsText("Hey, you made it!"));

    host().wait(200ms);
    tapAndWait("bt_menu_notpressed");
    EXPECT_TRUE(host().showsFrame("arrow"));
    // About 700 ms after the page was turned, the wait inside tapAndWait, the new page still
    // refuses. With 400 ms more it is about 1100 ms old, and the back key turns it.
    tryToSkip();
    host().wait(400ms);
    play().command("back");
    EXPECT_TRUE(host().showsText("Don't panic."));
    EXPECT_FALSE(host().showsFrame("arrow"));
    EXPECT_TRUE(screen().menuStack().isEmpty());
    // The back key was pressed three times, twice while a page refused it; none of the presses may
    // have raised a dialog.
    EXPECT_TRUE(play().command("scene")["dialog"].is_null());
}

TEST_F(Tutorial, NextComesUpAgainWhenTheBackKeyTurnsThePageUnderAFinger) {
    startNewPlayer();
    host().wait(2s);
    const Point next = host().findFrame("bt_next_notpressed").at(0).shown.center();
    // The finger goes down on the button of one page and is lifted when the back key has already
    // turned it. The next page must show the button unpressed, not stuck in the state of the
    // interrupted touch.
    host().down(next);
    host().back();
    host().up(next);
    host().wait(2s);
    EXPECT_TRUE(host().showsFrame("bt_next_notpressed"));
}

TEST_F(Tutorial, TheBeatStepEndsOnAHitWithThePriceInHand) {
    startNewPlayer();
    followTo(KeepTheBeat);
    EXPECT_THAT(usableButtons(), ElementsAre());
    // These buttons are dimmed during the step, so tapping them must open nothing.
    for (const char* button : {"bt_menu_notpressed", "bt_diamond_notpressed", "bt_menu_partystuff_notpressed"}) {
        tapAndWait(button);
    }
    EXPECT_TRUE(screen().menuStack().isEmpty());

    const double price = economy().party.price(1, Currency::Soft);
    // Tries each half of the condition alone: a hit with one guest too few, then the full price
    // with no hit for a second. Neither ends the step. The hit that follows does so at once,
    // without a wait.
    economy().credits.setCredits(kCreditSoftCurrency, price - 1);
    signals().notify(kTutorialMusicEvent);
    economy().credits.setCredits(kCreditSoftCurrency, price);
    host().wait(1s);
    EXPECT_EQ(step(), KeepTheBeat);
    signals().notify(kTutorialMusicEvent);
    EXPECT_EQ(step(), Praise);
}

// Before the purchase, each way out of the shop leads back a step, so every round can follow the
// tutorial into the shop again. After it, the same pop of all contents leads on to the farewell.
TEST_F(Tutorial, LeavingThePartyShopWithoutBuyingPointsAtItsButtonAgain) {
    startNewPlayer();
    for (const Callback& leave :
         std::vector<Callback>{[this] { host().tapFrame("bt_close_notpressed"); }, [this] { play().command("back"); },
                               [this] { signals().notify(kPopAllContents); }}) {
        followTo(BuyPartyStuff);
        leave();
        EXPECT_EQ(step(), OpenPartyShop);
        EXPECT_THAT(usableButtons(), ElementsAre("bt_menu_partystuff"));
    }
    followTo(ClosePartyShop);
    signals().notify(kPopAllContents);
    EXPECT_EQ(step(), Farewell);
    support::followTutorial(play());
    expectFreeToPlay();
}

TEST_F(Tutorial, QuittingAtEveryStepOfTheFirstRunLosesNothing) {
    startNewPlayer();
    // One game goes through all the rows, each continuing from where the last one resumed.
    // Quitting inside the shop before buying resumes at the button that opens it, so the next row
    // enters the shop again. Quitting after buying goes straight to the farewell, as there is no
    // shop left to close.
    for (const auto& [quitAt, resumesAt] : {std::pair{Welcome, Welcome},
                                            {KeepTheBeat, KeepTheBeat},
                                            {Praise, Praise},
                                            {OpenPartyShop, OpenPartyShop},
                                            {BuyPartyStuff, OpenPartyShop},
                                            {ClosePartyShop, Farewell},
                                            {Farewell, Farewell}}) {
        followTo(quitAt);
        play().restart();
        EXPECT_EQ(step(), resumesAt);
    }
    support::followTutorial(play());
    expectFreeToPlay();
}

TEST_F(Tutorial, ACrashInsideThePartyShopLeavesTheHudUsable) {
    startNewPlayer();
    followTo(BuyPartyStuff);
    // Stores the credits before the crash, so that the price of the party unit is still there
    // after it.
    economy().credits.saveCredits();
    play().crashAndRestart();
    // A crash resumes at the very step it struck, where a quit would resume at OpenPartyShop. The
    // shop is not open then, so its button has to work although the step belongs inside the shop.
    EXPECT_EQ(step(), BuyPartyStuff);
    tapAndWait("bt_menu_partystuff_notpressed");
    followTo(ClosePartyShop);

    play().crashAndRestart();
    EXPECT_EQ(step(), ClosePartyShop);
    tapAndWait("bt_achievements_notpressed");
    support::followTutorial(play());
    EXPECT_EQ(step(), Idle);
    expectFreeToPlay();
}

TEST_F(Tutorial, AShopLessonWaitsUntilItsFirstModelIsAffordable) {
    start(pupil(0, 0));
    // One guest short of the first sound model, neither shop starts its lesson. The single guest
    // earned below makes up the exact price, and the sound lesson starts.
    economy().credits.setCredits(kCreditSoftCurrency, economy().tap.price(1, Currency::Soft) - 1);
    tapAndWait(kSoundShop);
    tapAndWait(kVanShop);
    EXPECT_EQ(step(), Idle);
    economy().ledger.earnGuests(1);
    tapAndWait(kSoundShop);
    EXPECT_EQ(step(), SoundLesson);
}

// Each interruption gets a fresh pupil and cuts the lesson at its successive steps. As the lesson
// comes back from its start after a cut, the next round can follow it one step further.
TEST_F(Tutorial, AShopLessonThatIsCutShortFreesTheGameAndComesBackUnlessItsModelWasBought) {
    const std::map<std::string, Callback> interruptions{{"quit", [this] { play().restart(); }},
                                                        {"crash", [this] { play().crashAndRestart(); }},
                                                        {"pop all", [this] { signals().notify(kPopAllContents); }},
                                                        {"the store takes the shop's place", [this] {
                                                             signals().notify(kShowIAPShop);
                                                             host().wait(1s);
                                                             tapAndWait("bt_close_notpressed");
                                                         }}};
    for (const auto& [shop, steps] : {std::pair{kSoundShop, std::array{SoundLesson, BuySound, CloseSoundShop}},
                                      std::pair{kVanShop, std::array{VanLesson, BuyVan, CloseVanShop}}}) {
        for (const auto& [name, interrupt] : interruptions) {
            SCOPED_TRACE(fmt::format("{}: {}", shop, name));
            start(pupil());
            for (const TutorialStep cutAt : steps) {
                // The guide covers every button that leads to the store.
                if (cutAt == steps[0] && name.starts_with("the store")) continue;
                tapAndWait(shop);
                followTo(cutAt);
                EXPECT_THAT(usableButtons(), ElementsAre());
                interrupt();
                EXPECT_EQ(step(), Idle);
                expectFreeToPlay();
            }
            // The last cut came at the closing step, with the model already bought, so opening the
            // shop again must start no lesson.
            tapAndWait(shop);
            EXPECT_EQ(step(), Idle);
        }
    }
}

TEST_F(Tutorial, TheLessonsReachTheHudThatATimeTravelBuilds) {
    start(pupil(21));
    travelInTime();
    support::followTutorial(play());
    // Gives the travelled game enough guests for the first sound model, so that the lesson can
    // begin on the new HUD.
    economy().ledger.earnGuests(1000);
    tapAndWait(kSoundShop);
    EXPECT_THAT(usableButtons(), ElementsAre());
    support::followTutorial(play());
    expectFreeToPlay();
}

TEST_F(Tutorial, TheTimeMachineLessonOutlivesTheHudThatItBeganOn) {
    start(pupil(16));
    // Sends the signal of a closed menu by hand, which lets the lesson begin. The restart signal
    // then comes while its prompt is up, and the lesson must finish on the new HUD and bring up
    // the relics button.
    signals().notify(kClosedMenu);
    followTo(TimeMachineLesson);
    signals().notify(kRestartGame);
    support::followTutorial(play());
    EXPECT_EQ(host().findFrame("bt_relics_notpressed").size(), 1);
    expectFreeToPlay();
}

TEST_F(Tutorial, ATimeTravelThatWasQuitIsExplainedAtTheNextStartAndOnlyThen) {
    support::SavedParty traveller = pupil();
    // A recorded travel with the tutorial idle stands for a player who quit before the
    // explanation. The restart comes while its prompt is still unanswered, and even so the lesson
    // must not come back.
    traveller.settings["kUniverseRecreatedCount"] = 1;
    start(traveller);
    followTo(TimeTravelLesson);
    play().restart();
    expectFreeToPlay();
}

TEST_F(Tutorial, AnUnreadableSavedStepStartsFromTheBeginning) {
    // Covers a name that is no step, a number where text is kept, a number beyond the range of any
    // integer type, and a value that is not a scalar.
    for (const Json& saved : {Json("Step"), Json(12), Json(-1e300), Json::array()}) {
        start({.tutorialDone = false, .settings = {{"kCurrentTutorialStep", saved}}});
        EXPECT_EQ(step(), Welcome) << saved;
    }
}

// Takes its parameter through WithParamInterface because the fixture is a test class already;
// TestWithParam would bring in a second testing::Test base.
class TutorialGallery : public Tutorial, public testing::WithParamInterface<Size> {
protected:
    /// Follows the tutorial, and looks at each prompt before answering it.
    void followAndLook() {
        while (support::awaitTutorialPrompt(play())) {
            // The beat step prompts again and again, so it is looked at the first time only. The
            // flag is exchanged in that step alone, thanks to the short circuit; other steps are
            // looked at on every prompt.
            if (step() != KeepTheBeat || !std::exchange(sawLabel_, true)) look();
            support::answerTutorialPrompt(play());
            ASSERT_LT(host().runtime().now(), 10min);
        }
    }

    int pages = 0;
    /// A frame or a text for each arrow.
    std::vector<std::string> targets;

private:
    // The running number in the picture's name keeps the pictures in order and apart when a step
    // has several prompts. A prompt without an arrow adds no target.
    void look() {
        const auto [width, height] = GetParam();
        host().savePicture(
            fmt::format("tutorial/{}x{}/{:02}-step{}", width, height, ++pictures_, static_cast<int>(step())));
        if (host().showsFrame("tutorial_balloon")) checkPage();
        if (!host().showsFrame("arrow")) return;
        // Limits what an arrow may be said to point at: buttons, the target, and texts in the top
        // bar. With the top of the screen at 0, a text whose lower edge is at 49 counts and one at
        // 50 does not. An arrow that meets none of them is recorded as "nothing", which fails the
        // final comparison.
        const auto target = support::pointedAt(play(), [this](const host::VisibleNode& node) {
            const bool inTopBar = node.bounds.yMax < economy().core.screen.screenTop + 50;
            return node.frame.starts_with("bt_") || node.frame == "target" || (inTopBar && !node.text.empty());
        });
        targets.push_back(target ? target->frame + target->text : "nothing");
    }

    void checkPage() {
        ++pages;
        const host::VisibleNode balloon = host().findFrame("tutorial_balloon").at(0);
        // What is shown equals the full bounds only if no part of the balloon is cut off.
        EXPECT_EQ(balloon.shown, balloon.bounds);
        for (const host::VisibleNode& text : host().findText(" ")) {
            // Skips texts elsewhere on the screen; those of the page share the balloon's parent.
            if (text.node->parent() != balloon.node->parent()) continue;
            // Cutting a text to the balloon changes nothing exactly when it lies wholly inside.
            EXPECT_EQ(text.bounds.cutTo(balloon.bounds), text.bounds) << text.text;
            EXPECT_FALSE(text.bounds.overlaps(host().findFrame("bt_next_notpressed").at(0).bounds)) << text.text;
        }
    }

    int pictures_ = 0;
    bool sawLabel_ = false;
};

TEST_P(TutorialGallery, FromTheWelcomeToTheLastLesson) {
    startNewPlayer({.profile = host::Profile::Simulator, .pixels = GetParam()});
    followAndLook();
    for (const auto shop : {kSoundShop, kVanShop}) {
        economy().ledger.earnGuests(20000);
        host().tapFrame(shop);
        followAndLook();
    }
    economy().ledger.earnGuests(1e15);
    // Starts at 2 because the first run bought model 1. Each purchase is announced by hand, as it
    // bypasses the shop; value() throws if one fails, so the loop cannot spin on a refused
    // purchase.
    for (int model = 2; !economy().party.boughtUpgradable("Time Machine"); ++model) {
        signals().notify(kBoughtGenericItemNotification, economy().party.buy(model, Currency::Soft).value());
    }
    // Closing a menu is what lets the Time Machine's lesson begin.
    tapAndWait("bt_menu_notpressed");
    tapAndWait("bt_close_notpressed");
    followAndLook();
    EXPECT_EQ(host().findFrame("bt_relics_notpressed").size(), 1);
    travelInTime();
    followAndLook();

    using testing::EndsWith;
    using testing::MatchesRegex;
    const auto buy = "bt_buywguests_notpressed";
    const auto close = "bt_close_notpressed";
    // The order counts, and one arrow more or less fails. The first six come from the first run,
    // then a purchase and a closing for each of the two shops, then three for the Time Machine and
    // the travel. The last is a text of digits and commas.
    EXPECT_THAT(targets,
                ElementsAre("0", "target", "bt_menu_partystuff_notpressed", buy, close, EndsWith("©/s"), buy, close,
                            buy, close, "bt_timetravel_notpressed", "bt_relics_notpressed", MatchesRegex("[0-9,]+")));
    // Counts the balloon pages of the whole walk, so adding or removing a page means changing this
    // number.
    EXPECT_EQ(pages, 35);
    EXPECT_EQ(economy().settings.readText(keys::kCurrentTutorialStep), "Final");
    play().restart();
    EXPECT_FALSE(screen().tutorial().isTutorialEnabled());
    EXPECT_EQ(usableButtons().size(), 7);
}

// The sizes have three different shapes, 2:3, 9:16 and 3:4, so a text that fits the balloon on one
// may still spill out on another. Each size saves its pictures in its own folder, such as
// tutorial/640x960.
INSTANTIATE_TEST_SUITE_P(Screens, TutorialGallery, testing::Values(Size{640, 960}, Size{720, 1280}, Size{768, 1024}));

}  // namespace
}  // namespace game
