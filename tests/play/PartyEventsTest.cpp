/*
 * Plays the events that interrupt a party: the box and the video blimp that a lost combo can call,
 * and the van that reports what came in during an absence. The tests fix chances and delays
 * through the tuning given to start(), so that the outcome is certain. Most steps build on one
 * another: loseCombo() calls the visitor, catchBox() touches the box, and expectPaidWithLabel()
 * has to follow closely, because it watches for the moment of payment.
 */
#include "PlayFixture.hpp"
#include "engine/audio/Mixer.hpp"
#include "game/Constants.hpp"
#include "game/Util.hpp"

namespace game {
namespace {

using testing::Contains;
using testing::Not;

class PartyEventsTest : public PlayFixture {
protected:
    // Builds a combo of 2 and breaks it with a tap off the beat.
    void loseCombo() {
        support::reachCombo(play(), 2);
        support::tapOffTheBeat(play());
    }
    void catchBox() {
        loseCombo();
        // Gives the box time to come within reach before it is touched.
        host().wait(5s);
        const double taps = setting(keys::kTimelineTaps);
        host().tapFrame("box");
        EXPECT_EQ(setting(keys::kTimelineTaps), taps) << "the touch is the box's own";
    }
    /// A second's steady income may fall into the same step as the reward.
    void expectPaidWithLabel(double amount) {
        // Compares the guests from one check to the next and stops at the first rise above a
        // second's income. With an income of 3 and a reward of 105, rises of 3 are passed over,
        // and 105 or 108 ends the wait. The reward must therefore exceed the income by more than
        // 1.
        const double income = economy().party.getCoinsPerSecond();
        double paid = 0;
        // The lambda is mutable because it keeps the previous count in its own copy of before.
        play().waitUntil([&, before = guests()]() mutable {
            paid = guests() - before;
            before = guests();
            return paid > income + 1;
        });
        EXPECT_THAT(paid,
                    testing::AnyOf(testing::DoubleNear(amount, 0.01), testing::DoubleNear(amount + income, 0.01)));
        play().waitForText("+" + formatHugeNumber(amount) + "©", 100ms);
    }
};

TEST_F(PartyEventsTest, TheBoxDropsTheGuestsThatItShows) {
    start({.partyModels = 3, .settings = {{"cpbRelicMultiplier", 5}}}, {{"boxHCChance", 0}, {"boxSCMultiplier", 7}});
    catchBox();
    // The tuned 7 and the relic's 5 multiply, so the box is worth 35 seconds of income.
    expectPaidWithLabel(economy().party.getCoinsPerSecond() * 7 * 5);
    EXPECT_EQ(setting(keys::kTimelineBoxes), 1);
    host().wait(600ms);
    EXPECT_GT(walkingGuests(), 3);
    host().wait(4s);
    EXPECT_FALSE(host().showsFrame("box"));

    // The first box has left its own BoxLoop in the journal, which has to go before the sound can
    // tell whether another box came.
    forgetSounds();
    loseCombo();
    EXPECT_THAT(sounds(), Not(Contains("BoxLoop"))) << "it is too soon for the next";
}

TEST_F(PartyEventsTest, TheBoxGivesTheDiamondsThatItShowsWhenTheyLand) {
    start({}, {{"boxHCChance", 1}, {"boxHCAmount", 3}});
    catchBox();
    play().waitForText("+3 Æ");
    // The label is up while the diamonds are still on their way; the credits rise only as they
    // land.
    EXPECT_EQ(credits(kCreditHardCurrency), 0);
    play().waitUntil([&] { return credits(kCreditHardCurrency) > 0; });
    host().wait(5s);
    EXPECT_FALSE(host().showsFrame("diamond"));
    // The diamonds must have been saved by then, as a crash gives no chance to do it later.
    play().crashAndRestart();
    EXPECT_EQ(credits(kCreditHardCurrency), 3);
}

TEST_F(PartyEventsTest, ABoxThatEntersAtOnceAfterAnotherStays) {
    start({}, {{"boxHCChance", 0}, {"boxSpawnDelay", 0}, {"kMultiplierConstants", {{"kChangeValues", {1}}}}});
    catchBox();
    expectPaidWithLabel(20);
    // With no spawn delay the next box may come right after the first, whose departure must not
    // take it along.
    catchBox();
    expectPaidWithLabel(20);
}

TEST_F(PartyEventsTest, NothingComesDuringTheFirstLesson) {
    start({}, {{"kMultiplierConstants", {{"kChangeValues", {1}}}}});
    // Written after the start, so the lesson counts as unfinished in the running game.
    economy().settings.write(keys::kDidBasicTutorial, false);
    loseCombo();
    // The miss sound proves that the combo was lost; without it the missing box would prove
    // nothing.
    EXPECT_THAT(sounds(), Contains("NoteMissLowMultiplier"));
    EXPECT_THAT(sounds(), Not(Contains("BoxLoop")));
}

class VideoBlimpTest : public PartyEventsTest {
protected:
    // Launches the party here, so the tests of this suite do not call start() themselves.
    void SetUp() override {
        start({.partyModels = 3}, {{"boxSpawnDelay", 0}, {"boxHCChance", 0}});
        // The first lost combo only starts the blimp's clock.
        catchBox();
        host().wait(6s);
    }

    void openOffer() {
        // Lets the blimp's clock run out. The time passes without the suspend and resume that
        // stayAway() sends.
        host().away(601s);
        loseCombo();
        host().wait(7500ms);
        host().savePicture("game/blimp");
        host().tapFrame("hull");
        play().waitForText("VIDEO OFFER");
    }
    // Checks that the blimp has left, that the day's offers stand at the given count, and that the
    // field takes touches again.
    void expectGone(double offersLeft) {
        host().wait(5s);
        EXPECT_FALSE(host().showsFrame("hull"));
        EXPECT_EQ(credits(kCreditVideoOffer), offersLeft);
        EXPECT_TRUE(takesTaps());
    }
};

TEST_F(VideoBlimpTest, PaysWhatItOffersThreeTimesADayAndThenTheBoxComes) {
    // Worked out once, as the income stays the same through all three offers.
    const double offered = economy().party.getCoinsPerSecond() * economy().tuning.videoBlimpSCMultiplier;
    for (const double offersLeft : {2, 1, 0}) {
        openOffer();
        EXPECT_TRUE(host().showsText("win " + formatHugeNumber(offered) + " guests"));
        press("SURE!");
        play().waitForText("collect your reward", 40s);
        host().back();
        expectPaidWithLabel(offered);
        host().wait(500ms);
        host().savePicture("game/blimp-reward");
        expectGone(offersLeft);
    }
    // The clock has run out again, but no offer is left, so the lost combo brings a box instead.
    host().away(601s);
    catchBox();
}

TEST_F(VideoBlimpTest, LeavesUnpaidWhenRefusedCutShortOrSweptAway) {
    const Callback endings[] = {[&] { press("NAH"); },
                                [&] {
                                    press("SURE!");
                                    play().waitForText("left for reward");
                                    host().wait(1s);
                                    // Leaves the video after a second or so, well before the
                                    // reward.
                                    host().back();
                                },
                                [&] { signals().notify(kPopAllContents); }};
    for (const Callback& end : endings) {
        openOffer();
        end();
        // The count is still 3 after each ending, so an offer is used up only by a video that
        // pays.
        expectGone(3);
    }
}

TEST_F(VideoBlimpTest, TheVideoSilencesThePartyAndItIsHeardAgainHoweverTheVideoEnds) {
    const auto loudness = [&] {
        engine::Mixer& mixer = host().runtime().mixer();
        mixer.startRecording();
        host().wait(300ms);
        return mixer.stopRecording().peak();
    };
    // The silence has to hold while the video runs, after a minute away in the middle of it, and
    // when it is over but not yet closed.
    const Callback interludes[] = {[] {}, [&] { stayAway(1min); },
                                   [&] { play().waitForText("collect your reward", 40s); }};
    for (const Callback& interlude : interludes) {
        openOffer();
        press("SURE!");
        play().waitForText("left for reward");
        host().wait(1s);
        interlude();
        EXPECT_EQ(loudness(), 0);
        host().back();
        host().wait(8s);
        EXPECT_GT(loudness(), 0.01) << "the crowd";
        forgetSounds();
        // The crowd alone does not show that the effects are back, so the taps must be heard as
        // well.
        support::tapOnMarkers(play());
        EXPECT_THAT(sounds(), Contains(testing::StartsWith("NoUpgrades")));
    }
}

TEST_F(PartyEventsTest, TheVanBringsWhatItsPopupSaysAndTheGuestsComeAgain) {
    start(support::kMidwayParty);
    host().wait(1s);
    // Leaves a popup open before the absence; it must be gone on the return.
    signals().notify(kShowPopup, popupTextVelFile);
    const double before = guests();
    stayAway(20min);
    // 20 minutes are 1200 s of full income. The guests are there at once, before the limo arrives
    // to tell of them.
    const double brought = economy().party.getCoinsPerSecond() * 1200;
    EXPECT_NEAR(guests() - before, brought, 1);
    EXPECT_TRUE(screen().popupStack().isEmpty());

    host().wait(2400ms);
    EXPECT_TRUE(host().showsFrame("limo"));
    // While the van stands there, the field takes no touches and the regular guests stay away.
    EXPECT_FALSE(takesTaps());
    EXPECT_EQ(walkingGuests(), 0);
    play().waitForText(formatHugeNumber(brought) + " ©");
    press("NICE!");
    host().wait(4s);
    EXPECT_FALSE(host().showsFrame("limo"));
    EXPECT_GT(walkingGuests(), 0);
    EXPECT_TRUE(takesTaps());
}

TEST_F(PartyEventsTest, ASecondVanReplacesTheFirstAndTheClockWarningSendsItAway) {
    start(support::kMidwayParty);
    host().wait(1s);
    stayAway(1h);
    play().waitForText("NICE!");
    stayAway(1h);
    play().waitForText("NICE!");
    // The second return must not stack another limo or popup on the first.
    EXPECT_EQ(host().findFrame("limo").size(), 1);
    EXPECT_EQ(screen().popupStack().getAmountContents(), 1);

    const double before = guests();
    // The clock goes back an hour: nothing is paid and nothing is taken away, and a warning
    // replaces the van's popup.
    stayAway(-1h);
    EXPECT_EQ(guests(), before);
    play().waitForText("WARNING!");
    EXPECT_FALSE(host().showsText("NICE!"));
    press("Ok...");
    host().wait(3s);
    EXPECT_FALSE(host().showsFrame("limo"));
    EXPECT_GT(walkingGuests(), 0);
    EXPECT_TRUE(takesTaps());
}

TEST_F(PartyEventsTest, AColdStartPaysForAPowerupThatRanOutMeanwhile) {
    start({.partyModels = 2, .vanModels = 6});
    host().step();
    // Read before the powerup starts, since it doubles the income.
    const double income = economy().party.getCoinsPerSecond();
    economy().powerups.activate(*economy().powerups.getPowerupByIndex(2));
    const double before = guests();
    play().restart(3h);
    host().wait(500ms);
    // Two hours at double and one at normal income make 18000 seconds' worth; the tolerance is two
    // seconds' worth.
    EXPECT_NEAR(guests() - before, income * (2 * 7200 + 3600), income * 2) << "doubled for two hours of the three";
    EXPECT_EQ(economy().party.getCoinsPerSecond(), income);
    play().waitForText("NICE!");
}

TEST_F(PartyEventsTest, LeavingWhileTheGameScreenIsBuiltKeepsWhatTheVansCollected) {
    start({.partyModels = 1, .vanModels = 1});
    host().step();
    const double before = guests();
    // The most the vans can hold: a second's income times their longest collecting time. A whole
    // day away reaches that limit.
    const double load = economy().party.getCoinsPerSecond() * economy().capacity.getMaximumTime().count();
    play().restart(24h);
    // Leaves again before a single step has been waited for. The load must be paid once, neither
    // lost nor doubled.
    play().restart();
    host().wait(500ms);
    // Without this the comparison below would also hold for 0 = 0.
    EXPECT_GT(load, 0);
    EXPECT_DOUBLE_EQ(guests() - before, load);
}

TEST_F(PartyEventsTest, TheDebugButtonFillsTheVans) {
    start({.partyModels = 1, .vanModels = 1, .settings = {{"kLatestTimeEver", 1780315200}}}, Json::object(), {});
    play().game().context().debugModeEnabled = true;
    play().waitForText(">>");
    host().step();
    const double before = guests();
    host().tapText(">>");
    // Pays a full load at once, with no real absence.
    EXPECT_EQ(guests() - before, economy().party.getCoinsPerSecond() * economy().capacity.getMaximumTime().count());
}

}  // namespace
}  // namespace game
