/*
 * Drives the text field, pop-up and alert widgets through a test host and checks what reaches the
 * screen, the journal and the callbacks. Touches, typing and keys go in through host, and
 * callbacks append to heard, so a single comparison covers both what was reported and in which
 * order. The modal fixtures also listen on the stage itself, where touchesBelow tells whether a
 * widget let a touch through. The alert tests keep one database while the BVAlert on top of it is
 * replaced, which plays the part of a new session.
 */
#include "WidgetRig.hpp"
#include "bvkit/BVWidget/BVAlert.hpp"
#include "bvkit/BVWidget/BVPopUp.hpp"
#include "bvkit/BVWidget/BVTextField.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "host/StandIns/TextEntryStandIn.hpp"

namespace widgets {
namespace {

class ModalTest : public WidgetRig {
protected:
    ModalTest() {
        // The count goes up before the comparison, so the listener returns true for each event it
        // gets. A tap that reaches the stage counts 2, for its press and its release.
        host.stage().onTouch.add([this](const TouchEvent&) { return ++touchesBelow > 0; });
    }

    int touchesBelow = 0;
};

class TextFieldTest : public ModalTest {
protected:
    /// At (160, 100) unless the options say otherwise.
    void make(TextFieldOptions options) {
        options.x = 160;
        if (options.y == 0) options.y = 100;
        options.callback = [this](const std::string& text) { heard.push_back(text); };
        // A test's own submittedCallback is kept; the default marks a submit with a leading =,
        // which tells it from an edit in heard.
        if (!options.submittedCallback) {
            options.submittedCallback = [this](const std::string& text) { heard.push_back("=" + text); };
        }
        field = std::make_unique<BVTextField>(core, options);
    }

    void type(const std::string& text) { host.runtime().loop().dispatch(host::Typing{text}); }
    void press(const std::string& key) { host.runtime().key({key, engine::KeyEvent::Phase::Down}); }

    std::unique_ptr<BVTextField> field;
};

TEST_F(TextFieldTest, ReportsEachEditCutAtAWholeCharacterUntilANewLine) {
    make({.maxLength = 4, .text = "ab", .onStartEditing = [this] { heard.emplace_back("start"); }});
    type("unheard");
    host.tap({160, 100});
    // maxLength counts bytes: abc plus the two bytes of é makes 5, over the limit of 4, so the
    // whole é is dropped rather than half of it. Once b is deleted, a, é and c make exactly 4 and
    // fit.
    type("cé");
    press("left");
    press("backspace");
    type("é");
    press("return");
    EXPECT_THAT(heard, ElementsAre("start", "abc", "ac", "aéc", "=aéc"));
    EXPECT_THAT(host.texts(), ElementsAre("aéc"));
    host.tap({160, 100});
    EXPECT_TRUE(field->isEditing());
}

TEST_F(TextFieldTest, ATouchAnywhereEndsEditingAndReachesNothingElse) {
    make({.text = "x"});
    host.tap({160, 100});
    host.drag({20, 400}, {60, 400});
    EXPECT_THAT(heard, ElementsAre("=x"));
    EXPECT_EQ(touchesBelow, 0);
    host.tap({20, 400});
    EXPECT_EQ(touchesBelow, 2);
}

TEST_F(TextFieldTest, APasswordIsNeverShownOrRecordedAndItsSubmitMayDestroyTheField) {
    // Resetting field inside its own submit destroys the widget while its code is still on the
    // call stack, so the widget must not touch its members after that callback.
    make({.submittedCallback = [this](const auto&) { field.reset(); }, .isPasswordField = true, .text = "aéb"});
    // One asterisk stands for a character, not a byte: aéb takes 4 bytes and shows 3. The five
    // letters typed below make it 8.
    EXPECT_THAT(host.texts(), ElementsAre("***"));
    host.tap({160, 100});
    type("xyzzy");
    EXPECT_THAT(host.texts(), ElementsAre("********"));
    press("return");
    EXPECT_THAT(host.texts(), IsEmpty());
    EXPECT_FALSE(host.stage().hasAnyFocus());
    EXPECT_THAT(Json(host.journal().take()).dump(), testing::Not(testing::HasSubstr("xyzzy")));
    EXPECT_EQ(host.logged("xyzzy"), 0);
}

TEST_F(TextFieldTest, WrapsByWordsAndDropsEmptyLines) {
    make({.width = 60, .text = "  one two - three\n\nfour"});
    EXPECT_THAT(host.texts(), ElementsAre("one two - ", "three", "four"));
}

TEST_F(TextFieldTest, TheEditorGoesWithTheFieldsGroup) {
    const auto form = host.stage().add<engine::Group>();
    make({.group = form.get(), .text = "x"});
    host.tap({160, 100});
    // The open editor goes without a submit; otherwise heard would hold =x.
    form->removeSelf();
    type("y");
    EXPECT_THAT(host.texts(), IsEmpty());
    EXPECT_THAT(heard, IsEmpty());
}

using TextFieldGallery = TextFieldTest;

TEST_F(TextFieldGallery, AtRestAndWhileEditing) {
    const TextFieldOptions look{.x = 160, .size = 18, .width = 220, .backgroundColor = kPurple};
    std::vector<std::unique_ptr<BVTextField>> fields;
    for (const char* text : {"Party of the year", "secret", "Bring a friend, and bring your dancing shoes", "Dear "}) {
        TextFieldOptions options = look;
        // The size is read before the push, so the fields lie at 80, 170, 260 and 350, and the tap
        // at 350 opens the last one.
        options.y = 80.0 + 90 * fields.size();
        options.text = text;
        options.isPasswordField = fields.size() == 1;
        fields.push_back(std::make_unique<BVTextField>(core, options));
    }
    host.tap({160, 350});
    type("neighbours, ");
    host.savePicture("widgets/text-fields");
}

class PopUpTest : public ModalTest {
protected:
    struct Notice : PopUpContent {
        void clean() override { onClean(); }
        Callback onClean;
    };

    PopUpTest() {
        core.loader.provide<PopUpModule>("Notice", {[this](const std::any& params) {
                                             // The params must hold exactly a const char*, which a
                                             // string literal becomes inside std::any. Another
                                             // type, such as the int 5 in a test below, throws
                                             // std::bad_any_cast.
                                             const std::string text = std::any_cast<const char*>(params);
                                             const auto notice = card<Notice>(text, {220, 120});
                                             notice->setPosition(core.screen.center());
                                             notice->onClean = [=, this] { heard.push_back(text); };
                                             return notice;
                                         }});
        core.loader.provide<PopUpModule>("Empty", {[](const std::any&) { return nullptr; }});
    }

    BVPopUp popUp{core};
};

TEST_F(PopUpTest, OneShowsAtATimeAndLocksTheScreenUntilItCloses) {
    popUp.openPopUp("Notice", "first");
    // Opening the second closes the first, which is why heard begins with first. The unknown name
    // is logged and leaves the second on show.
    popUp.openPopUp("Notice", "second");
    popUp.openPopUp("Unknown");
    EXPECT_GE(host.logged("Unknown"), 1);
    EXPECT_THAT(host.texts(), ElementsAre("second"));
    host.tap({5, 5});
    EXPECT_EQ(touchesBelow, 0);
    // The tap happens inside the callback, so the screen has to be unlocked before closePopUp
    // calls it.
    popUp.closePopUp([&] { host.tap({5, 5}); });
    EXPECT_EQ(touchesBelow, 2);
    EXPECT_THAT(heard, ElementsAre("first", "second"));
}

TEST_F(PopUpTest, AContentThatFailsLeavesNothingBehind) {
    const std::size_t before = host.stage().numChildren();
    popUp.openPopUp("Empty");
    EXPECT_EQ(host.logged("Module Empty must return a table object"), 1);
    EXPECT_THROW(popUp.openPopUp("Notice", 5), std::bad_any_cast);
    EXPECT_EQ(host.stage().numChildren(), before);
}

TEST_F(PopUpTest, OneThatIsOpenedInsideAnOpeningDoesNotLockTheScreenForEver) {
    core.loader.provide<PopUpModule>("Nesting", {[this](const std::any&) {
                                         // The inner pop-up opens while the outer one is still
                                         // being built, and the one closePopUp below has to clear
                                         // what both put on the stage.
                                         popUp.openPopUp("Notice", "inner");
                                         return card("outer", {220, 120});
                                     }});
    const std::size_t before = host.stage().numChildren();
    popUp.openPopUp("Nesting");
    popUp.closePopUp();
    EXPECT_EQ(host.stage().numChildren(), before);
}

using PopUpGallery = PopUpTest;

TEST_F(PopUpGallery, Notice) {
    show(style.newImage(icon(0), {60, 80}));
    popUp.openPopUp("Notice", "The neighbours are coming");
    host.savePicture("widgets/pop-up");
}

class AlertTest : public WidgetRig {
protected:
    // emplace destroys the old BVAlert before building the next on the same database, so limits
    // can carry over only through what was stored.
    void newSession() { alerts.emplace(core, database); }

    /// How many of `tries` show it.
    std::size_t shows(int tries) {
        host.journal().take();
        while (tries-- > 0) {
            alerts->displayAlert(alert.title);
        }
        return host.journal().entries("alert").size();
    }

    const engine::Alert alert{"Don't stop'); --", "The night is young.", {"Dance"}};
    // Members are destroyed in reverse order: alerts before the database it uses, and the database
    // before the folder that holds its file.
    support::TemporaryDirectory folder;
    SqliteConnection database{folder.path() / "data.db"};
    std::optional<BVAlert> alerts{std::in_place, core, database};
};

TEST_F(AlertTest, KeepsItsLimitsAcrossSessions) {
    alerts->addAlert(alert, [&](int button) { heard.push_back(std::to_string(button)); });
    EXPECT_EQ(shows(2), 1U);
    host.dialogs().answer(1);
    host.step();
    EXPECT_THAT(heard, ElementsAre("1"));

    newSession();
    EXPECT_EQ(shows(1), 0U);
    alerts->addAlert(alert, {}, 3, 0);
    // The limit of 3 counts showings over all sessions: one was spent before newSession, so five
    // tries show it twice.
    EXPECT_EQ(shows(5), 2U);
    alerts->resetAlert(alert.title);
    EXPECT_EQ(shows(1), 1U);
    alerts->dontShowAgain(alert.title);
    newSession();
    alerts->addAlert(alert);
    EXPECT_EQ(shows(1), 0U);
    EXPECT_FALSE(alerts->getLastTimeDisplayed("Other"));
}

TEST_F(AlertTest, ATimeControlledOneWaitsBeforeEachShowing) {
    for (int round = 0; round < 2; ++round) {
        newSession();
        alerts->addTimeControledAlert(alert, {}, -1, 90min);
        // The wait holds before the first showing too: nothing at 89 minutes, one at 90. The
        // second try at that moment fails because the showing has started a new wait.
        host.away(89min);
        EXPECT_EQ(shows(1), 0U);
        host.away(1min);
        EXPECT_EQ(shows(2), 1U);
        EXPECT_EQ(alerts->getLastTimeDisplayed(alert.title), core.epochSeconds());
    }
}

TEST_F(AlertTest, ShowsNothingWhenTheDatabaseFails) {
    // The table goes after the fixture has built alerts, so the failure meets addAlert and
    // displayAlert, not the constructor.
    database.execute("DROP TABLE alerts");
    alerts->addAlert(alert);
    EXPECT_EQ(shows(1), 0U);
}

using AlertGallery = AlertTest;

TEST_F(AlertGallery, Shown) {
    alerts->addAlert({"Still dancing?", "This shows once a session.", {"Yes", "Later"}});
    alerts->displayAlert("Still dancing?");
    host.wait(500ms);
    host.savePicture("widgets/alert");
}

}  // namespace
}  // namespace widgets
