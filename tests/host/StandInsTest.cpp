/*
 * Tests the host's replacements for device services: dialogs, the file they keep their state in,
 * the journal and the opening of addresses. A TestHost runs them without a window and moves on
 * when a test calls step or wait, so a test can look between an action and its effect. The dialog
 * tests compare two lists, what the game underneath heard and what the alerts answered, to show
 * where each touch went. The last test checks nothing and saves pictures to look at.
 */
#include <optional>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/System.hpp"
#include "engine/scene/Image.hpp"
#include "engine/scene/Shapes.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "host/StandIns/StandInFile.hpp"
#include "support/FaultyCalls.hpp"
#include "support/Folders.hpp"
#include "support/TestHost.hpp"

namespace host {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

class DialogStandInTest : public testing::Test {
protected:
    DialogStandInTest() {
        // Covers the whole 320 x 480 screen around its centre, so a touch that gets past a dialog
        // is sure to be written down.
        const auto game = host.stage().add<Rect>(Point{160, 240}, Size{320, 480});
        game->onTouch.add([this](const TouchEvent& touch) {
            // With the focus, the rest of the touch comes here even after an alert has opened
            // above.
            if (touch.phase == TouchPhase::Began) host.stage().setFocus(*touch.target, touch.id);
            return hear(touch.isOver() ? "up" : "down");
        });
        game->onTap.add([this](const TapEvent&) { return hear("tap"); });
        host.runtime().onKey.add([this](const KeyEvent&) { return hear("key"); });
    }

    bool hear(std::string what) {
        heardByGame.push_back(std::move(what));
        return true;
    }

    // An answer is the title with the button's number: 1 is the first button and 2 the second,
    // while 0 means closed without one. "A2" is Yes to alert A.
    Dialogs::AlertId ask(const std::string& title) {
        return dialogs.showAlert({title, "Sure?", {"No", "Yes"}},
                                 [this, title](int button) { answers.push_back(title + std::to_string(button)); });
    }

    support::TestHost host;
    DialogStandIn& dialogs = host.dialogs();
    std::vector<std::string> heardByGame;
    std::vector<std::string> answers;
};

TEST_F(DialogStandInTest, AButtonAnswersInALaterStepAndNothingFallsThroughToTheGame) {
    ask("A");
    // Neither a tap beside the alert nor a press on No that is released elsewhere may answer it.
    host.tap({5, 5});
    host.drag(host.findText("No").at(0).bounds.center(), {5, 5});
    ASSERT_NE(dialogs.topmost(), nullptr);

    host.tapText("Yes");
    // The tap alone calls nothing. The answer comes with the next step, outside the handling of
    // the touch.
    EXPECT_THAT(answers, IsEmpty());
    host.step();
    EXPECT_THAT(answers, ElementsAre("A2"));
    EXPECT_THAT(heardByGame, IsEmpty());
    EXPECT_THAT(host.texts(), IsEmpty());
}

TEST_F(DialogStandInTest, AlertsStackAndEachClosesOnce) {
    const auto first = ask("A");
    ask("B");
    ask("C");
    // Of three open alerts just the newest shows its texts. It has two buttons, so answering with
    // 3 throws.
    EXPECT_THAT(host.texts(), ElementsAre("C", "Sure?", "No", "Yes"));
    EXPECT_THROW(dialogs.answer(3), Error);

    // Back closes C, the one on top. A is then cancelled from beneath B, and cancelling it again
    // adds no second answer. No is left to reach B, which gives C0, A0, B1.
    host.back();
    dialogs.cancelAlert(first);
    dialogs.cancelAlert(first);
    host.tapText("No");
    host.step();
    EXPECT_THAT(answers, ElementsAre("C0", "A0", "B1"));
    EXPECT_THAT(heardByGame, IsEmpty());
    EXPECT_THROW(dialogs.answer(0), Error);
}

TEST_F(DialogStandInTest, TheIndicatorBlocksNewTouchesButNeitherAnAlertNorTheEndOfAnOldTouch) {
    host.down({5, 5});
    ask("A");
    dialogs.setActivityIndicator(true);
    // The game heard this touch begin and so must hear it end, though an alert and the indicator
    // now lie above. It hears no tap, however.
    host.up({50, 50});
    host.tapText("Yes");
    host.tap({5, 5});
    host.step();
    EXPECT_THAT(answers, ElementsAre("A2"));
    EXPECT_THAT(heardByGame, ElementsAre("down", "up"));

    dialogs.setActivityIndicator(false);
    host.tap({5, 5});
    EXPECT_THAT(heardByGame, ElementsAre("down", "up", "down", "up", "tap"));
}

// A stand-in's own file is written off the frame, each write after the one before, whether the work has threads or
// not; the frame hears of each in order two steps after it began, of one that failed too, and leaving waits for them.
TEST(StandInFileTest, WritesLandInOrderAndAreHeardTwoStepsLater) {
    for (const bool threadless : {false, true}) {
        SCOPED_TRACE(threadless ? "without threads" : "on threads");
        support::ReadOnly readOnly;
        // The host keeps a pointer to these calls, so they are declared before it and outlive it.
        support::FaultyCalls calls(readOnly.rule());
        const support::TemporaryDirectory data;
        support::TestHost host({.data = data.path(), .fileCalls = &calls, .threadless = threadless});
        // Reads the disk anew each time, so it shows what was really written and not what the
        // object remembers.
        const auto holds = [&data] { return parseJson(readFile(data.path() / "Test.json").value_or("")); };
        std::vector<std::string> heard;
        // An optional lets the test destroy the file while its host lives on.
        std::optional<StandInFile> file(
            std::in_place, host.runtime(), "Test.json", [&heard](int write, bool kept, bool last) {
                heard.push_back(fmt::format("{} {}{}", write, kept ? "kept" : "lost", last ? "" : ", more to come"));
            });
        file->write({{"count", 1}});
        file->write({{"count", 2}});
        file->afterWrites([&heard] { heard.emplace_back("after both"); });
        host.step();
        EXPECT_THAT(heard, IsEmpty());
        host.step();
        // Writes are numbered from 1. The first is told that more is to come because the second
        // was already waiting, and afterWrites follows the reports of both.
        EXPECT_THAT(heard, ElementsAre("1 kept, more to come", "2 kept", "after both"));
        EXPECT_EQ(holds(), Json({{"count", 2}}));

        heard.clear();
        // From here writing fails. The failure is reported and logged once, and the file keeps the
        // count of 2 from before.
        readOnly.shut = true;
        file->write({{"count", 3}});
        host.wait(100ms);
        EXPECT_THAT(heard, ElementsAre("3 lost"));
        EXPECT_EQ(host.logged("A test service will forget this"), 1);
        EXPECT_EQ(holds(), Json({{"count", 2}}));

        readOnly.shut = false;
        file->write({{"count", 4}});
        // Suspending waits for the write and reports it at once, without a step in between.
        host.runtime().suspend();
        EXPECT_THAT(heard, ElementsAre("3 lost", "4 kept"));
        file->write({{"count", 5}});
        // Destroying the object waits as well, so 5 is on the disk when reset returns.
        file.reset();
        EXPECT_EQ(holds(), Json({{"count", 5}}));
    }
}

TEST(JournalTest, MasksSecretsOfTheSettingsOfStandInsAndOfAddresses) {
    // The setting called appSecret is masked by its key, while the value of name stays readable.
    support::TestHost host({.settings = {{"push", {{"appSecret", "open sesame"}, {"name", "visible"}}}}});
    host.journal().maskSecret("hunter2");
    // Each occurrence is replaced, so the doubled secret gives six stars. In the address the
    // percent-encoded form is found too, and access_token and api_key lose their values by name,
    // in the query and after the #.
    host.journal().add("note", {{"list", {"open sesame, visible", "hunter2hunter2"}},
                                {"url", "https://a.test/open%20sesame?access_token=abc&page=2#api_key=x"}});

    const Json entry = host.journal().entries("note").at(0);
    EXPECT_EQ(entry["list"], Json({"***, visible", "******"}));
    EXPECT_EQ(entry["url"], "https://a.test/***?access_token=***&page=2#api_key=***");
}

TEST(JournalTest, KeepsTheNewestEntriesWhenNobodyReads) {
    support::TestHost host;
    // Five entries too many push out numbers 0 to 4, so the oldest one left is 5. Taking the
    // entries empties the journal.
    for (std::size_t number = 0; number < Journal::kCapacity + 5; ++number) {
        host.journal().add("note", {{"number", number}});
    }
    const auto entries = host.journal().take();
    EXPECT_EQ(entries.size(), Journal::kCapacity);
    EXPECT_EQ(entries.front()["number"], 5);
    EXPECT_THAT(host.journal().take(), IsEmpty());
}

TEST(SystemStandInTest, OpensOnlyWebAndMailAddresses) {
    support::TestHost host;
    auto& system = host.runtime().device().get<System>();
    // The scheme decides, so the characters $(x) neither prevent the opening nor are changed on
    // the way to the journal.
    for (const char* url : {"https://a.test/?q=$(x)", "mailto:a@b.test"}) {
        EXPECT_TRUE(system.openUrl(url)) << url;
    }
    for (const char* url : {"file:///etc/passwd", "/bin/sh", "--help", "otherapp://x", ""}) {
        EXPECT_FALSE(system.openUrl(url)) << url;
    }
    EXPECT_EQ(host.journal().entries("openUrl").at(0)["url"], "https://a.test/?q=$(x)");
}

TEST(StandInGallery, AlertsAndTheActivityIndicator) {
    support::TestHost host;
    host.stage().add<Image>(host.runtime().assets().image("Default.png"))->setPosition({160, 240});
    host.dialogs().showAlert(
        {"Test purchase", "Buy a Bag of Diamonds for $0.99? No money is charged.", {"Cancel", "Buy"}});
    host.savePicture("stand-ins/alert");
    // Closes the alert so that the next picture doesn't show two.
    host.back();
    host.dialogs().showAlert({"Enjoying the party?", "", {"Rate it now", "Remind me later", "No, thanks"}});
    host.savePicture("stand-ins/alert-with-three-buttons");
    host.back();
    host.dialogs().setActivityIndicator(true);
    host.savePicture("stand-ins/activity-indicator");
}

}  // namespace
}  // namespace host
