// One player, from the first launch to the first relic, by touches alone. Only the nights pass by themselves.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "MenuPlay.hpp"
#include "game/Util.hpp"
#include "support/JournalLines.hpp"
#include "support/Tapping.hpp"
#include "support/TutorialPlayer.hpp"

namespace play {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr std::string_view kRelic = "Dancing shoes of Hermes";
/// The cross in its corner, which is drawn and has no frame to look for.
constexpr engine::Point kCloseVideo{298, 22};

// The steps share one play and build on each other, so they run only in the order that the test
// gives them. Amounts are compared with what was there before a step, or with what the step before
// it left behind.
class WholeGameGallery : public testing::Test {
protected:
    void learnTheBasics() {
        play->wait(1s);
        look("loading");
        // The party is not on screen yet while the game loads; the balloon below marks the start
        // of the tutorial.
        EXPECT_FALSE(play->showsFrame("target"));
        play.waitForFrame("tutorial_balloon");
        support::followTutorial(play);
        EXPECT_EQ(economy().party.quantity(1), 1);
        look("after-the-tutorial");
    }

    void buyAnInstrument() {
        // The tutorial leaves too few guests for an instrument, so the player first taps for its
        // price. `play.open` is called directly here, so that the lesson is followed at once,
        // without the pause and the feedback question of `open`.
        tapFor(economy().tap.price(1, Currency::Soft));
        play.open(Menu::Sound);
        support::followTutorial(play);
        EXPECT_EQ(economy().tap.quantity(1), 1);
    }

    void buyDiamonds() {
        const double before = play.diamonds();
        open(Menu::Store);
        look("store");
        play.scrollTo("500 Diamonds");
        play.tapInRow("500 Diamonds", "bt_buywmoney_notpressed");
        play.waitForText("no money is charged");
        look("test-purchase");
        press("Buy");
        EXPECT_EQ(play.diamonds(), before + 500);
        look("diamonds");
        play.close();
    }

    void buyAPowerup() {
        // Taken before the purchase, since the leaflets multiply it by ten while they are active.
        const double perTap = economy().tap.getCoinsPerTap();
        open(Menu::Powerups);
        play.tapInRow("Leaflets", kDiamondsButton);
        play.waitForText("Active!");
        look("powerup");
        play.close();
        EXPECT_EQ(economy().tap.getCoinsPerTap(), 10 * perTap);
    }

    void buyVansForANight() {
        tapFor(economy().capacity.price(1, Currency::Soft));
        play.open(Menu::Vans);
        support::followTutorial(play);
        open(Menu::Vans);
        // The first van was paid for with guests, the others cost diamonds. The capacity must
        // reach the 8 hours that `sleep` stays away, or the van would be full before morning and
        // bring less than `sleep` expects.
        for (int van = 2; economy().capacity.getMaximumTime() < 8h; ++van) {
            buyModel(economy().capacity, van, kDiamondsButton);
        }
        look("vans");
        play.close();
    }

    void sleep() {
        const double before = guests();
        // Worked out before leaving, from the income of that moment: at 1.5 guests a second, 8
        // hours or 28,800 seconds bring 43,200. The same sum must stand in the text on return.
        const double brought = economy().party.getCoinsPerSecond() * Seconds(8h).count();
        play.command("suspend");
        EXPECT_THAT(support::journalLines(play->journal(), "notification", {"text"}),
                    ElementsAre(HasSubstr("van is full"), HasSubstr("Come play")));
        play->away(8h);
        play.command("resume");
        play.waitForText(formatHugeNumber(brought) + " ©");
        play->wait(1s);
        look("van");
        press("NICE!");
        play->wait(3s);
        // At least, not exactly: guests go on arriving during the waits above.
        EXPECT_GE(guests(), before + brought);
    }

    /// The blimp comes for a lost combo, once ten minutes have passed since the first.
    void watchAVideo() {
        // A combo has to be reached before the tap off the beat can lose it.
        support::reachCombo(play, 2);
        support::tapOffTheBeat(play);
        play->wait(7s);
        look("blimp");
        play->tapFrame("hull");
        // Taken after the offer is opened and before it is accepted, so the reward is not yet in
        // `guests()`.
        const double promised =
            guests() + economy().party.getCoinsPerSecond() * economy().tuning.videoBlimpSCMultiplier;
        press("SURE!");
        look("video");
        play.waitForText("collect your reward", 40s);
        look("video-watched");
        play->tap(kCloseVideo);
        play->wait(1500ms);
        look("video-reward");
        EXPECT_GE(guests(), promised);
        play->wait(4s);
    }

    /// One of each new attraction, as far as the guests go and no further than the Time Machine.
    void buyPartyStuff() {
        PartyUpgradablesManager& party = economy().party;
        open(Menu::Party);
        // Starts after the best model owned, because `buyModel` expects a quantity of exactly one
        // afterwards. The price is compared with the guests that the last purchase left, and when
        // even the first is too dear nothing is bought and another night has to follow.
        for (int model = party.getBestPurchasedModel().model + 1;
             !ownsTimeMachine() && party.price(model, Currency::Soft) <= guests(); ++model) {
            buyModel(party, model, kGuestsButton);
        }
        look("party-stuff");
        play.close();
        play->wait(3s);
        look("party");
    }

    void travelInTime() {
        // Owning the Time Machine brings a lesson, which has to be followed before its button is
        // tapped.
        support::followTutorial(play);
        play->tapFrame("bt_timetravel_notpressed");
        play->wait(1s);
        look("time-travel-offer");
        press("LET'S!");
        play->wait(2s);
        look("time-travel");
        play.waitForFrame("tutorial_balloon", 30s);
        support::followTutorial(play);
        look("a-new-party");
        // The journey takes the party stuff away and pays in time tokens.
        EXPECT_EQ(economy().party.getPurchasedUpgradesCount(), 0);
        EXPECT_EQ(timeTokens(), 16);
    }

    void buyARelic() {
        open(Menu::Relics);
        play.tapInRow(kRelic, kTokensButton);
        look("relic");
        play.close();
        // The 16 tokens of the journey less 10 for the relic.
        EXPECT_EQ(timeTokens(), 6);
    }

    void restartAndFindEverything() {
        const auto possessions = [this] {
            return std::tuple(guests(), play.diamonds(), timeTokens(), economy().capacity.getMaximumTime().count());
        };
        // Taken with no party stuff owned, so no income changes the guests during the restart and
        // the comparison can be exact.
        const auto before = possessions();
        look("before-the-restart");
        play.restart();
        play.waitForFrame("target");
        // A lesson that was not stored as done would prompt again here.
        EXPECT_FALSE(support::awaitTutorialPrompt(play));
        EXPECT_EQ(possessions(), before);

        open(Menu::Relics);
        EXPECT_FALSE(play.inRow(kRelic, kTokensButton));
        open(Menu::Party);
        // The party is empty since the journey, so this is again the first unit, as `buyModel`
        // requires.
        buyModel(economy().party, 1, kGuestsButton);
        EXPECT_DOUBLE_EQ(economy().party.getCoinsPerSecond(), 1.5) << "with the relic's bonus";
        open(Menu::Achievements);
        look("achievements");
        open(Menu::Stats);
        look("stats");
    }

    bool ownsTimeMachine() { return economy().party.boughtUpgradable(PartyUpgradablesInfo::kTimeMachine); }

private:
    Economy& economy() { return play.economy(); }
    double guests() { return economy().ledger.guests(); }
    double timeTokens() { return economy().credits.getCredits(kCreditPremiumCurrency); }

    // Does nothing when the guests suffice already. The limit of 500 rounds ends a game in which
    // tapping brings too little.
    void tapFor(double price) {
        for (int taps = 0; guests() < price; ++taps) {
            engine::require(taps < 500, "tapping does not pay");
            support::tapOnMarkers(play);
        }
    }

    // Callers read balances right after this returns, and so rely on the half second after the
    // tap.
    void press(std::string_view label) {
        play.waitForText(label);
        play->wait(1s);
        play->tapText(label);
        play->wait(500ms);
    }

    /// Puts off the question for feedback, should it come.
    void open(Menu menu) {
        play.open(menu);
        play->wait(1s);
        if (!play->showsText("Having fun?")) return;
        look("feedback");
        press("Later");
        play->wait(1s);
    }

    // Serves the party and the vans alike, as both are a `ModelsManager`. It only suits models not
    // owned before, since the quantity must be exactly one afterwards.
    void buyModel(ModelsManager& shop, int model, std::string_view button) {
        play.scrollTo(shop.info(model).name);
        play.tapInRow(shop.info(model).name, button);
        play->wait(1s);
        engine::require(shop.quantity(model) == 1, fmt::format("{} was not bought", shop.info(model).name));
    }

    /// Takes a picture, and makes sure that nothing has been missing since the last.
    void look(std::string_view name) {
        SCOPED_TRACE(name);
        // The counter goes up first, so the pictures sort in playing order from "01-loading".
        play->savePicture(fmt::format("playthrough/{:02}-{}", ++pictures_, name));
        EXPECT_THAT(support::errorHits(play->journal()), IsEmpty());
        EXPECT_THAT(play->journal().entries("http"), IsEmpty());
        EXPECT_THAT(play->logLines(), Each(Not(testing::ContainsRegex("ERROR|is nil|loadSound|not loaded"))));
        EXPECT_THAT(play->texts(), Each(Not(testing::ContainsRegex("^BV|%[{ds]")))) << "a key, or a gap left open";
        // Emptied last, after the checks, so each picture answers for the time since the one
        // before. `sleep` relies on it too, when it expects exactly two notifications.
        play->journal().take();
    }

    // No prepared economy, unlike in the tests of single shops: the player starts with nothing set
    // up.
    MenuPlay play{std::nullopt};
    int pictures_ = 0;
};

TEST_F(WholeGameGallery, FromTheFirstLaunchToTheFirstRelic) {
    learnTheBasics();
    buyAnInstrument();
    buyDiamonds();
    buyAPowerup();
    buyVansForANight();
    sleep();
    watchAVideo();
    buyPartyStuff();
    // One night has passed already. The counter lets nine more follow and fails at the tenth, so a
    // party that earns too little does not loop for ever.
    for (int nights = 1; !ownsTimeMachine(); ++nights) {
        ASSERT_LT(nights, 10);
        sleep();
        buyPartyStuff();
    }
    travelInTime();
    buyARelic();
    restartAndFindEverything();
}

}  // namespace
}  // namespace play
