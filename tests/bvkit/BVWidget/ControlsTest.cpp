/*
 * Exercises the tab view, radio buttons, timed button, loading bar and animated label through taps
 * and simulated time. Each builder in the fixture supplies the parts its tests have in common, so
 * a test passes the options it cares about. Callbacks write to `heard`, and most checks compare
 * that order or read where a fill or label stands after an exact wait.
 */
#include "WidgetRig.hpp"
#include "bvkit/BVWidget/BVAnimatedLabel.hpp"
#include "bvkit/BVWidget/BVLoadingBar.hpp"
#include "bvkit/BVWidget/BVRadioButtons.hpp"
#include "bvkit/BVWidget/BVTabView.hpp"
#include "bvkit/BVWidget/BVTimedButton.hpp"

namespace widgets {
namespace {

constexpr std::string_view kSettings = "assets/ContentSettings/ContentSettings-sheet.png";

class ControlsTest : public WidgetRig {
protected:
    Ref<BVTabView> tabs(TabViewOptions options) {
        for (const char* label : {"Music", "Food", "Closed"}) {
            options.buttons.push_back({label, kRedButton, kGreenButton});
        }
        options.contentViewParams.y = 44;
        // Tab 3 gets no content, which is how the view is told to refuse the switch.
        options.contentCallback = [this](int index) -> Ref<Node> {
            return index == 3 ? nullptr : card("Page " + std::to_string(index), {284, 70});
        };
        return host.stage().add<BVTabView>(library.ui(), options);
    }

    Ref<BVRadioButtons> radios(RadioButtonsOptions options) {
        const ButtonStyle on{kSettings, "bt_checkbox_pressed", "bt_checkbox_pressed"};
        const ButtonStyle off{kSettings, "bt_checkbox_notpressed", "bt_checkbox_notpressed"};
        // The first of each pair is the selected look and the second the unselected one. "own"
        // hangs on the selected look, so it is heard when a button that is already on is tapped.
        options.buttonsParams.assign(3, {{.style = on, .onRelease = note("own")}, {.style = off}});
        const auto group = host.stage().add<BVRadioButtons>(style, options);
        group->setPosition({60, 170});
        return group;
    }

    /// A tap at (160, 240) locks it.
    void addTimedButton() {
        const ButtonStyle ready{.width = 208, .height = 32, .shape = ButtonShape::RoundedRect, .cornerRadius = 16};
        // The release callback reads `timed` when it runs, so it may be written before the member
        // is assigned. The fill has the button's width of 208 and slides in from the left.
        timed = host.stage().add<BVTimedButton>(
            style,
            TimedButtonOptions{
                .enabledButtonParams = {.style = ready, .label = "Ready", .onRelease = [this] { timed->delay(); }},
                .disabledButtonParams = {.style = ready, .label = "Wait"},
                .fillImage = kPill<208, 32, kGlass>,
                .fillMask = kBarMask,
                .fillInitialOffsetY = 0,
                .fillFinalOffsetY = 0,
                .orientation = {1, 0}});
        timed->setPosition({160, 240});
    }

    Ref<BVLoadingBar> bar(LoadingBarOptions options) {
        if (options.fillImages.empty()) options.fillImages = {{kPill<200, 32, kPink>}};
        return host.stage().add<BVLoadingBar>(style, options);
    }

    // Copies the text, so the callback may outlive the argument.
    Callback note(const std::string& what) {
        return [=, this] { heard.push_back(what); };
    }

    Ref<BVTimedButton> timed;
};

TEST_F(ControlsTest, ATabSwapsTheContentUnlessItIsRefusedOrShown) {
    const auto view =
        tabs({.buttonOffset = {4, 0},
              .onInsert = [&](auto&, Node& content) { heard.emplace_back(content.parent() ? "in" : "?"); },
              .onRemove = [&](auto&, Node& content) { heard.emplace_back(content.parent() ? "out" : "?"); }});
    // Tabs are 92 wide with an offset of 4, so the second starts at 96.
    EXPECT_THAT(view->buttons()[1]->contentBounds(), support::IsBox(96, 0, 188, 40));
    for (const char* label : {"Food", "Food", "Closed"}) {
        host.tapText(label);
    }
    // The first "in" is the initial page. Tapping the shown tab again and tapping the refused one
    // add nothing.
    EXPECT_THAT(heard, ElementsAre("in", "out", "in"));
    // A selected tab moves behind the others in this order: first "Music", then "Food". The
    // refused "Closed" did not move.
    EXPECT_THAT(host.texts(), ElementsAre("Page 2", "Closed", "Music", "Food"));
    EXPECT_TRUE(view->buttons()[1]->isInState(true));
    EXPECT_TRUE(view->buttons()[0]->isInState(false));
    EXPECT_THAT(view->getContent()->contentBounds(), support::IsBox(0, 44, 284, 114));
}

TEST_F(ControlsTest, OneRadioButtonStaysSelected) {
    const auto group = radios({.onSelectButton = [&](auto&, int i) { heard.push_back("+" + std::to_string(i)); },
                               .onDeselectButton = [&](auto&, int i) { heard.push_back("-" + std::to_string(i)); }});
    // Button 1 is selected from the start, so this tap calls its own callback and changes nothing
    // else. Buttons stand 100 apart, which puts the third at 260.
    host.tap({60, 170});
    host.tap({260, 170});
    // Selecting the current button from code does deselect and select it again, while index 4 is
    // out of range and ignored.
    group->selectButton(*group->buttons()[2]);
    group->selectButton(4);
    EXPECT_THAT(heard, ElementsAre("own", "-1", "+3", "-3", "+3"));
    EXPECT_EQ(group->selectedButtonsCount(), 1);
    // Index 0 starts the group with nothing selected.
    EXPECT_EQ(radios({.initialIndex = 0})->selectedButtonsCount(), 0);
}

TEST_F(ControlsTest, ATimedButtonWaitsOutItsDelayAndNoEarlierOne) {
    addTimedButton();
    host.tapText("Ready");
    EXPECT_EQ(timed->fill().x(), -208);
    host.wait(600ms);
    // The first delay would have ended 400 ms after this restart. It must not unlock the button
    // during the second one.
    timed->restore();
    host.tapText("Ready");
    host.wait(500ms);
    // Asking for a delay while one runs does not start it over: after 500 of 1000 ms the fill is
    // halfway, at -104, and the pause holds it there.
    timed->delay();
    timed->pause();
    host.wait(2s);
    EXPECT_NEAR(timed->fill().x(), -104, 1e-6);
    timed->resume();
    // 500 + 480 ms is still short of the full 1000; the last 20 ms complete it.
    host.wait(480ms);
    EXPECT_THAT(host.texts(), ElementsAre("Wait"));
    host.wait(20ms);
    EXPECT_THAT(host.texts(), ElementsAre("Ready"));
}

TEST_F(ControlsTest, ALoadingBarPlacesItsFillByTheValue) {
    struct Case {
        double min, max, value, x;
    };
    // The fill stands at -200 + 200 * (value - min) / (max - min), so 75 between 100 and 0 gives a
    // quarter, -150. Values below the range stop at -200, those above run on past 0, and an empty
    // range counts as empty instead of dividing by zero.
    for (const Case c : {Case{0, 100, 50, -100}, Case{0, 100, -20, -200}, Case{0, 100, 150, 100},
                         Case{100, 0, 75, -150}, Case{5, 5, 9, -200}}) {
        EXPECT_EQ(bar({.initialValue = c.value, .minValue = c.min, .maxValue = c.max})->fillImage(1).x(), c.x);
    }
}

TEST_F(ControlsTest, AScalingFillGrowsFromItsLeastScaleTowardsTheOrientation) {
    struct Case {
        LoadingBarOptions::Orientation orientation;
        double value, xScale, yScale;
    };
    // The scale runs from 0.001 to 1, so half is 0.001 + 0.999 * 0.5 = 0.5005. A negative
    // orientation runs it backwards, full at 0, and a vertical one scales y and leaves x at 1.
    for (const Case c : {Case{{1, 0}, 0, 0.001, 1}, Case{{1, 0}, 50, 0.5005, 1}, Case{{-1, 0}, 0, 1, 1},
                         Case{{-1, 0}, 100, 0.001, 1}, Case{{0, 1}, 50, 1, 0.5005}}) {
        const auto shown =
            bar({.initialValue = c.value, .orientation = c.orientation, .animation = kLoadingBarAnimationScale});
        EXPECT_DOUBLE_EQ(shown->fillImage(1).xScale(), c.xScale) << c.value;
        EXPECT_DOUBLE_EQ(shown->fillImage(1).yScale(), c.yScale) << c.value;
    }
}

TEST_F(ControlsTest, AScalingFillTakesTheTimeItsGrowthNeedsAtTheBarsSpeed) {
    // 200 wide, from 0.001 to 0.5005 at half a unit a millisecond: 199.8 ms.
    const auto shown = bar({.speed = 0.5, .animation = kLoadingBarAnimationScale});
    shown->setValue(50, true, note("half"));
    host.wait(100ms);
    EXPECT_NEAR(shown->fillImage(1).xScale(), 0.25, 0.05);
    EXPECT_THAT(heard, IsEmpty());
    host.wait(100ms);
    EXPECT_DOUBLE_EQ(shown->fillImage(1).xScale(), 0.5005);
    EXPECT_THAT(heard, ElementsAre("half"));
}

TEST_F(ControlsTest, ALoadingBarCompletesWithItsSlowestFillAndDropsAnEarlierChange) {
    // A fill's speed multiplies the bar's: the 300 wide fill needs 300 / (0.5 * 2) = 300 ms. At
    // 280 ms the first fill is done, but the callback still waits for the second.
    const auto shown = bar({.fillImages = {{.image = icon(0), .speed = 5, .animation = kLoadingBarAnimationScale},
                                           {.image = kPill<300, 32, kPink>, .speed = 0.5}},
                            .speed = 2});
    shown->setValue(100, true, note("full"));
    host.wait(280ms);
    EXPECT_EQ(shown->fillImage(1).xScale(), 1);
    EXPECT_THAT(heard, IsEmpty());
    host.step();
    shown->setValue(0, true, note("empty"));
    host.wait(100ms);
    // The unanimated change cancels the one under way, whose "empty" is never called, and still
    // calls its own callback.
    shown->setValue(50, false, note("half"));
    host.wait(1s);
    EXPECT_THAT(heard, ElementsAre("full", "half"));
    EXPECT_EQ(shown->fillImage(2).x(), -150);
}

TEST_F(ControlsTest, AnAnimatedLabelCallsBackOnceWhetherItEndsOrIsStopped) {
    const auto label = host.stage().add<BVAnimatedLabel>(style, AnimatedLabelOptions{.label = "+5"});
    label->play(note("ended"));
    host.wait(500ms);
    EXPECT_EQ(label->y(), 220);
    EXPECT_EQ(label->alpha(), 0);
    // The run is over, so this stop must not call "ended" again.
    label->stop();
    label->play(note("stopped"));
    // Stopping early calls the callback and leaves the label at its end position. The wait after
    // it would reveal a second call.
    label->stop();
    host.wait(1s);
    EXPECT_THAT(heard, ElementsAre("ended", "stopped"));
    EXPECT_EQ(label->y(), 220);
}

using ControlsGallery = ControlsTest;

TEST_F(ControlsGallery, TabsRadiosTimedButtonLoadingBarAndLabel) {
    tabs({.buttonOffset = {4, 0}})->setPosition({18, 14});
    radios({});
    addTimedButton();
    host.tapText("Food");
    host.tap({160, 170});
    host.tapText("Ready");
    bar({.y = 310,
         .backgroundImage = kPill<216, 40, kPurple>,
         .fillImages = {{kPill<208, 32, kTeal>}, {kPill<208, 32, kPink>, 0.3}},
         .mask = kBarMask})
        ->setValue(80, true);
    // Initialised by position, so the order of the fields in `AnimatedLabelOptions` matters here.
    const AnimatedLabelOptions cheer{"+250 guests", TextStyle{.size = 28}, TextStyle{{}, 28, kPink}, {-1, 2}, 160, 400};
    host.stage().add<BVAnimatedLabel>(style, cheer)->play();
    // The picture is taken in mid-movement: with 300 of its 1000 ms gone, the timed button's fill
    // stands near -146.
    host.wait(300ms);
    host.savePicture("widgets/controls");
}

}  // namespace
}  // namespace widgets
