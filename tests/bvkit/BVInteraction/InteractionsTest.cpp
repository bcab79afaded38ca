/*
 * Drives interactions, prompts and the rating request through a launched library, and checks what
 * the player would see and what the saves keep. An interaction pairs criteria, fed by signals,
 * with an action that runs when perform finds them met. Prompts put up alerts or a screen and
 * report the answers as analytics hits and signals. The rating listens to those signals and stays
 * quiet after a final one. The host outlives the library, so a second launch works on what the
 * first one saved.
 */
#include "EngagementFixture.hpp"
#include "bvkit/BVContents/BVContentStack.hpp"
#include "bvkit/BVContents/Prompts/PromptContext.hpp"
#include "bvkit/BVInteraction/BVInteractionGTMParser.hpp"
#include "bvkit/BVInteraction/BVInteractionManager.hpp"
#include "bvkit/BVInteraction/BVMailDialogue.hpp"
#include "bvkit/BVInteraction/BVRateDialogue.hpp"
#include "bvkit/BVInteraction/BVRating.hpp"
#include "engine/device/RateAppPopup.hpp"
#include "engine/scene/Shapes.hpp"

namespace bvkit {
namespace {

using namespace BVInteractionCommonActions;
using std::chrono::days;
using testing::ElementsAre;
using testing::IsEmpty;

// Launches one library but leaves the manager empty, so a test must emplace it before it calls
// define or post.
class Interactions : public EngagementFixture {
protected:
    Interactions() { launch(); }

    // Stores the definition under the name "it", which the tests then pass to perform. The parser
    // runs inside the callback given to init, and defining again replaces the earlier "it".
    void define(const std::string& definition) {
        manager->init([&] {
            return BVInteractionGTMParser::newInteractionsConfig(library->tags(), {{{"it", Json::parse(definition)}}});
        });
    }
    // Without an argument the payload is a null Json, which is a signal that carries no value.
    void post(const Json& payload = {}) { manager->notificationCenter.notify(InteractionSignal{"signal"}, payload); }

    // An optional, so that a test can put a new manager, even one of another version, on the same
    // tables in the middle of a run.
    std::optional<BVInteractionManager> manager;
};

// The table shows how payloads are read. For "incremental" a null counts as one and a number as
// its amount: with a target of 2, null gives 1 and 9 then passes it at once, where two plain
// signals would only equal it. "multiple" fails at zero and holds at 2 and 4. A time 50 seconds
// old fails a target of 60 and one 70 seconds old holds, as does a payload that is no time. A
// target of the wrong type fails, while an unknown update or condition does not block the
// interaction.
TEST_F(Interactions, CriteriaHoldAccordingToWhatTheyHaveHeard) {
    // Read once from the core's clock, so that the ages in the time cases are exact.
    const double now = core().epochSeconds();
    // Each case expects one more result than it has payloads, because the criteria are also read
    // before the first signal.
    const struct {
        const char *update, *condition;
        Json target;
        std::vector<Json> payloads;
        /// Before the first signal, and after each.
        std::vector<bool> holds;
    } cases[] = {
        {"incremental", "equals", 0, {nullptr}, {true, false}},
        {"incremental", "greater", 2, {nullptr, 9, nullptr}, {false, false, true, true}},
        {"incremental", "multiple", 2, {1, 1, 1, 1}, {false, false, true, false, true}},
        {"flag", "flag", true, {nullptr, false}, {false, true, false}},
        {"flagVersion", "flagOnCurrentVersion", false, {nullptr, false}, {true, false, true}},
        {"value", "timeDiffInSeconds", 60, {now - 50, now - 70, "soon"}, {true, false, true, true}},
        {"value", "timeDiffInDays", 2, {now - 86400, now - 3 * 86400}, {true, false, true}},
        {"value", "greater", "many", {5}, {false, false}},
        {"unknown", "equals", 0, {5}, {true, true}},
        {"value", "unknown", 0, {5}, {true, true}},
    };
    for (const auto& [update, condition, target, payloads, expected] : cases) {
        // A new manager has heard nothing, so no count or flag of one case leaks into the next.
        manager.emplace(core(), library->tableToDisk(), 1);
        define(Json{{"criteria", {{"signal", {{"update", update}, {"condition", condition}, {"target", target}}}}}}
                   .dump());
        // The definition has no action, so the result of perform is simply whether the criteria
        // hold.
        std::vector<bool> holds{manager->perform("it")};
        for (const Json& payload : payloads) {
            post(payload);
            holds.push_back(manager->perform("it"));
        }
        EXPECT_EQ(holds, expected) << update << " " << condition;
    }
}

TEST_F(Interactions, FlagsAreSavedOnLeavingAndBelongToTheirVersion) {
    // Acts as a start of the given version on the same saves. It replaces the manager, so whatever
    // the old one heard and did not save is lost.
    const auto holdsIn = [&](double version, const Criterion::Condition& condition) {
        manager.emplace(core(), library->tableToDisk(), version);
        manager->addInteraction("it", {.criteria = {{"signal", {false, update::flagVersion, condition}}}});
        return manager->perform("it");
    };
    EXPECT_FALSE(holdsIn(9, condition::flagVersion));
    post();
    EXPECT_TRUE(holdsIn(9, condition::flagOnCurrentVersion)) << "nothing is saved before the player leaves";
    post();
    // Leaving must come before the next holdsIn, while the manager that heard the signal still
    // exists to save its flag.
    leaveAndReturn();
    EXPECT_FALSE(holdsIn(9, condition::flagOnCurrentVersion));
    EXPECT_TRUE(holdsIn(10, condition::flagOnCurrentVersion));
    EXPECT_TRUE(holdsIn(10, condition::flagVersion));
    // Now version 9 has a true flag and version 10 a false one. Version 11 must follow the later
    // one, which needs a comparison by number: as text, "10" sorts before "9" and the old true
    // flag would win.
    post(false);
    leaveAndReturn();
    EXPECT_FALSE(holdsIn(11, condition::flagVersion)) << "10 is newer than 9";
}

TEST_F(Interactions, AnActionRunsBetweenItsHooksWithCompletedParameters) {
    Lines calls;
    const ActionModule note = [&](const ActionParams& params) { calls.push_back(params.values.dump()); };
    manager.emplace(core(), library->tableToDisk(), 1);
    // Both criteria must hold: no signal counted since the last reset, and no run yet in this
    // version. The hook after the action records the version, and that is what refuses the last
    // perform.
    manager->addInteraction("it",
                            {.criteria = {{"signal", {0, update::incremental, condition::equals, reset::incremental}},
                                          {"update", {.target = 0, .condition = condition::versionUpdate}}},
                             .action = PromptAction{note, {.values = {{"box", {{"a", 1}, {"b", 1}}}}}},
                             .beforeAction = [&](BVInteraction&) { calls.emplace_back("before"); },
                             .afterAction = afterAction::updateVersion});
    // The count becomes 1, which no longer equals 0, so perform is refused until reset brings it
    // back.
    post();
    EXPECT_FALSE(manager->perform("it"));
    manager->reset("it");
    // The given parameters are merged into the defaults at depth: "b" is replaced by 2, while "a"
    // beside it keeps its 1.
    EXPECT_TRUE(manager->perform("it", {.values = {{"box", {{"b", 2}}}}}));
    EXPECT_THAT(calls, ElementsAre("before", R"({"box":{"a":1,"b":2}})"));
    EXPECT_FALSE(manager->perform("it")) << "once for each version";

    EXPECT_FALSE(manager->perform("other"));
    EXPECT_EQ(host.logged(R"(no such interaction "other".)"), 1);
}

TEST_F(Interactions, ARemoteDefinitionCanNameOnlyPromptsAndActions) {
    manager.emplace(core(), library->tableToDisk(), 1);
    // Neither path names a prompt or an action. The interaction still counts as performed and logs
    // the path, but nothing reaches the journal. Criteria that are a number instead of an object
    // do not block it.
    for (const std::string path : {"bvkit.BVFB", "no.such.Module"}) {
        define(R"({"criteria": 7, "action": {"config": ")" + path + R"("}})");
        EXPECT_TRUE(manager->perform("it"));
        EXPECT_EQ(host.logged("no such prompt or action \"" + path), 1);
    }
    EXPECT_THAT(host.journal().take(), IsEmpty());

    define(R"({"action": {"config": "bvkit.BVFeedbackDialogue", "params": {"title": "Well?",
        "actions": [{"buttonLabel": "Rate", "config": "bvkit.BVRateAction"}, {"buttonLabel": "No"}],
        "cancel": {"config": "bvkit.BVMailDialogue", "params": {"mailAlert": {"title": "Write?"}}}}}})");
    // Button 0 is the cancel entry and the listed actions count from 1. So 2 is "No" and leads
    // nowhere, 1 opens the store's alert, and 0 opens the mail dialogue.
    for (const int button : {2, 1, 0}) {
        manager->perform("it");
        answer(button);
    }
    EXPECT_THAT(support::journalLines(host.journal(), "alert", {"title"}),
                ElementsAre("Well?", "Well?", "Test store", "Well?", "Write?"));
}

class Prompts : public EngagementFixture {
protected:
    // The texts must be set before launch, since the library receives the configuration when it is
    // built.
    Prompts() {
        config.rating.texts = {.message = "Rate us", .rateButton = "Now", .rateLaterButton = "Later"};
        launch();
        // The signal is captured by value, because the loop variable is gone by the time a
        // listener runs.
        for (const InteractionSignal signal : {displayedMailDialogue, acceptedMail, refusedMail, acceptedRating}) {
            listeners.push_back(library->interactions().notificationCenter.registerListener(
                signal, [this, signal] { heard.emplace_back(signal.name); }));
        }
    }

    // Declared before the listeners and therefore destroyed after them, so that none can write to
    // a dead list.
    Lines heard;
    std::vector<Subscription> listeners;
};

// Closing with 0 and "Not now." both count as later: they leave a hit but no answer signal, so the
// player has not decided.
TEST_F(Prompts, TheMailPromptReportsEachAnswer) {
    BVMailDialogue dialogue{{.title = "Write?", .mailCancelButton = "Never", .mail = {"us@example.test", "Hi"}}};
    for (const int button : {0, 1, 2, 3}) {
        EXPECT_TRUE(dialogue.show(library->prompts()));
        EXPECT_THAT(host.dialogs().topmost()->buttons, ElementsAre("Never", "Not now.", "Let's do it!"));
        answer(button);
    }
    // With the same label on two buttons, the third one now counts as a refusal, which shows that
    // the answer is told by its label and not by its position.
    dialogue.mailAlert.mailButton = "Never";
    dialogue.show(library->prompts());
    answer(3);
    EXPECT_THAT(hits(), ElementsAre("BV-General|Mail Hi|Later", "BV-General|Mail Hi|Never", "BV-General|Mail Hi|Later",
                                    "BV-General|Mail Hi|Ok", "BV-General|Mail Hi|Never"));
    EXPECT_THAT(support::journalLines(host.journal(), "mail", {"to"}), ElementsAre("us@example.test"));
    // Takes out the five display signals, one for each show, so that the answers can be compared
    // in order.
    EXPECT_EQ(std::erase(heard, displayedMailDialogue.name), 5U);
    EXPECT_THAT(heard, ElementsAre("refusedMail", "acceptedMail", "refusedMail"));
}

TEST_F(Prompts, TheRateScreenBuildsTheLabelledButtonsAndIgnoresTheBackKeyWhileItGrows) {
    BVRateDialogue launcher(library->prompts());
    EXPECT_TRUE(launcher.show());
    // After 400 ms the screen is still growing, so the back key must have no effect. A second
    // later it is still there.
    host.wait(400ms);
    host.back();
    host.wait(1s);
    EXPECT_THAT(host.texts(), ElementsAre("Rate us", "Later", "Now"));

    // Withdrawn only after the screen is up, because show refuses to open without a popup.
    device().provide<engine::RateAppPopup>(nullptr);
    host.tapText("Now");
    host.wait(1s);
    EXPECT_THAT(host.texts(), IsEmpty());
    EXPECT_THAT(heard, IsEmpty()) << "the store did not open, so the player may be asked again";
}

TEST_F(Prompts, SayWhenTheDeviceCannotDoWhatTheyAsk) {
    device().provide<engine::RateAppPopup>(nullptr);
    device().provide<engine::MailComposer>(nullptr);
    EXPECT_FALSE(BVRateDialogue(library->prompts()).show({.errorAlert = ErrorAlert{"No store"}}));
    EXPECT_FALSE(BVMailDialogue{.errorAlert = ErrorAlert{"No mail"}}.show(library->prompts()));
    // Without an error alert the refusal stays silent, yet the display signal is sent as in the
    // call before.
    EXPECT_FALSE(BVMailDialogue{}.show(library->prompts()));
    EXPECT_THAT(support::journalLines(host.journal(), "alert", {"title"}), ElementsAre("No store", "No mail"));
    EXPECT_THAT(heard, ElementsAre("displayedMailDialogue", "displayedMailDialogue"));
}

using Rating = EngagementFixture;

// An event without a value counts itself: the first reaches 1 and asks, the next reaches 2 and
// does not. A value given by the caller is compared as it stands, so 1 asks again.
TEST_F(Rating, AsksAtAConfiguredValueOfAnEventInFrontOfTheGame) {
    config.rating.customEvents = {{"show", {1}}};
    BVRating& rating = launch().rating();
    for (const std::optional<double> value : {std::optional<double>(), {1}}) {
        // A rectangle over the whole screen that answers every touch with true. "Later" can be
        // tapped only if the prompt lies in front of it.
        host.stage()
            .add<engine::Rect>(core().screen.center(), core().screen.size())
            ->onTouch.add([](const TouchEvent&) { return true; });
        EXPECT_EQ(rating.logEvent("show", value), "show");
        host.wait(1s);
        host.tapText("Later");
        host.wait(1s);
        EXPECT_THAT(host.texts(), IsEmpty());
        EXPECT_EQ(rating.logEvent("show"), std::nullopt);
    }
}

// The launch is use 1 and the first return use 2, which asks; the next return has passed 2 and
// does not. After 39 days away it is still quiet, the 40th day asks, and asking starts the days
// again.
TEST_F(Rating, AsksAtExactlyTheConfiguredUseAndWheneverItsDaysHavePassed) {
    config.rating = {.daysToPrompt = 40, .usesToPrompt = 2};
    BVRating& rating = launch().rating();
    EXPECT_EQ(rating.checkConditionsAndDisplay(), std::nullopt);
    leaveAndReturn();
    EXPECT_EQ(rating.checkConditionsAndDisplay(), BVRating::kEventUses);
    leaveAndReturn();
    host.away(days(39));
    EXPECT_EQ(rating.checkConditionsAndDisplay(), std::nullopt);
    host.away(days(1));
    EXPECT_EQ(rating.checkConditionsAndDisplay(), BVRating::kEventDays);
    EXPECT_EQ(rating.checkConditionsAndDisplay(), std::nullopt);
}

TEST_F(Rating, AFinalAnswerIsSavedAtOnceAndHoldsUntilTheNextVersion) {
    config.rating.customEvents = {{"show", {1}}};
    for (const InteractionSignal answer : {acceptedRating, refusedRating, acceptedMail, refusedMail, refusedFeedback}) {
        SCOPED_TRACE(answer.name);
        // Clears the answer that the last round left in the saves.
        launch().rating().reset();
        library->interactions().notificationCenter.notify(answer, Json());
        // The host is not suspended between the answer and this launch, so the answer cannot
        // depend on a save made on leaving.
        EXPECT_EQ(launch().rating().logEvent("show", 1), std::nullopt);
        EXPECT_EQ(library->rating().didRate(), answer.name == acceptedRating.name);

        BVNotification center;
        // Version 2 works on the same settings but listens to a center of its own, and it asks
        // again in spite of the saved answer.
        BVRating updated(library->ui(), library->settings(), center, 2, config.rating);
        EXPECT_EQ(updated.logEvent("show"), "show");
    }
}

}  // namespace
}  // namespace bvkit
