/*
 * Drives buttons and state buttons with simulated touches and checks their look, their callbacks
 * and their layout. A test places a button at a known point, sends touches through host, then
 * compares the recorded callback names with the order it expects. Looks are checked by the names
 * of the image frames on show, and layout by bounds worked out from the image sizes. The state
 * button tests use the same fixture under a second name.
 */
#include "bvkit/WidgetButton/WidgetButton.hpp"
#include "engine/ui/ScrollView.hpp"
#include "support/PresentationTest.hpp"

namespace bvkit {
namespace {

using support::IsBox;
using testing::ElementsAre;
using testing::EndsWith;

constexpr std::string_view kSheet = "assets/General/General-sheet.png";
constexpr std::string_view kFile = "bvkit/BVAssets/BVClose_button.png";
/// 80 x 28.
constexpr ButtonStyle kBuy{.imageSheet = kSheet,
                           .defaultImage = "bt_buywguests_notpressed",
                           .overImage = "bt_buywguests_pressed",
                           .labelScale = {.over = LabelScale{0.9, 0.9}}};
/// Every piece is 28 x 28.
constexpr NineSlice::Piece kPiece{"bt_tapsound_notpressed", "bt_tapsound_pressed"};
// With one piece in all nine places, findFrame returns every slice under a single name, ready to
// be counted or measured.
constexpr NineSlice kSlices{kPiece, kPiece, kPiece, kPiece, kPiece, kPiece, kPiece, kPiece, kPiece};

// place centres the button on kOn. An 80 wide button ends at x = 140, so kOff lies 60 to the right
// of it.
constexpr Point kOn{100, 100};
constexpr Point kOff{200, 100};

// Callbacks made here write into calls through this, so they must not run after the fixture is
// gone.
class Button : public support::PresentationTest {
protected:
    // Falls back to kBuy when the options hold no ButtonStyle. The position is overwritten, so x
    // and y set by a test have no effect.
    Ref<WidgetButton> place(ButtonOptions options) {
        if (!options.style.as<ButtonStyle>()) options.style = kBuy;
        options.x = kOn.x;
        options.y = kOn.y;
        return show(style.newButton(options));
    }

    ButtonCallback note(std::string name) {
        return [this, name] { calls.push_back(name); };
    }

    // event.phase indexes the names, so they must stay in the order of its enumerators. A click is
    // noted as click in place of its phase.
    ButtonCallback notePhase() {
        return [this](const ButtonEvent& event) {
            const std::string phases[] = {"began", "moved", "ended", "cancelled"};
            calls.push_back(event.isClick() ? "click" : phases[static_cast<int>(event.phase)]);
        };
    }

    // Hands over the calls so far and leaves the list empty, so the next check sees just the newer
    // ones.
    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
};

TEST_F(Button, FollowsTheFingerOffAndOnAndFiresOnlyInside) {
    const auto drag = [&](const ButtonEvent& event) { calls.emplace_back(event.withinBounds ? "in" : "out"); };
    const auto button = place({.label = "Buy", .onPress = note("press"), .onRelease = note("release"), .onDrag = drag});
    // 80 x 28 around (100, 100) gives 60 to 140 across and 86 to 114 down.
    EXPECT_THAT(button->contentBounds(), IsBox(60, 86, 140, 114));

    host.down(kOn);
    EXPECT_TRUE(host.showsFrame("bt_buywguests_pressed"));
    EXPECT_EQ(button->label().xScale(), 0.9);
    EXPECT_EQ(button->label().fillColor(), engine::kWhite);
    // Sliding off restores the default look but does not end the press, so sliding back on presses
    // the button again and the release still counts.
    host.move(kOff);
    EXPECT_TRUE(host.showsFrame("bt_buywguests_notpressed"));
    EXPECT_EQ(button->label().fillColor(), engine::kBlack);
    host.move(kOn);
    EXPECT_EQ(button->pressState(), PressState::Over);
    host.up(kOn);
    EXPECT_THAT(takeCalls(), ElementsAre("press", "out", "in", "release"));
    EXPECT_EQ(button->pressState(), PressState::Default);

    // A release needs both ends of the touch on the button. The first touch starts on it and ends
    // off it, the second the other way round, so only the press of the first is heard.
    host.down(kOn);
    host.up(kOff);
    host.down(kOff);
    host.up(kOn);
    EXPECT_THAT(takeCalls(), ElementsAre("press"));
}

TEST_F(Button, OnEventHearsEveryEndButOnlyItsOwnPressIsAClick) {
    const auto button = place({.onDrag = note("drag"), .onEvent = notePhase()});
    host.tap(kOn);
    EXPECT_THAT(takeCalls(), ElementsAre("began", "click"));

    // drag is missing from the expected calls because onEvent takes the place of onDrag. A finger
    // lifted off the button arrives as cancelled.
    host.down(kOn);
    host.move(kOff);
    host.up(kOff);
    EXPECT_THAT(takeCalls(), ElementsAre("began", "moved", "cancelled"));

    // Once focus is lost, lifting the finger on the button still arrives as ended, but no longer
    // as a click. The touch that began elsewhere gives the second ended.
    host.down(kOn);
    button->loseFocus();
    host.up(kOn);
    host.down(kOff);
    host.up(kOn);
    EXPECT_THAT(takeCalls(), ElementsAre("began", "ended", "ended"));

    // With onRelease and onEvent both set this way, the tap is expected to call neither.
    button->setCallbacks({.onRelease = note("release"), .onEvent = notePhase()});
    host.tap(kOn);
    EXPECT_THAT(takeCalls(), ElementsAre());
}

TEST_F(Button, WhileDisabledItSwallowsTouchesAndKeepsItsLook) {
    place({.onRelease = note("beneath")});
    // Lies on top of the button placed before it. As beneath is not heard either, a disabled
    // button still keeps touches from what is under it.
    const auto button = place({.onRelease = note("release")});
    host.down(kOn);
    button->setEnabled(false);
    host.up(kOn);
    host.tap(kOn);
    EXPECT_THAT(calls, ElementsAre());
    // Disabling in the middle of a press freezes the pressed look. Losing focus brings back the
    // default one even while the button is disabled.
    EXPECT_EQ(button->pressState(), PressState::Over);
    button->loseFocus();
    EXPECT_EQ(button->pressState(), PressState::Default);
}

TEST_F(Button, ACallbackMayRemoveItOrThrow) {
    const auto remove = [](const ButtonEvent& event) { event.button->removeSelf(); };
    for (const ButtonOptions& options :
         {ButtonOptions{.onPress = remove}, {.onRelease = remove}, {.onEvent = remove}}) {
        // A weak pointer keeps the test from holding the button alive. Its expiry is checked after
        // one more host step, not straight after the tap.
        const std::weak_ptr<WidgetButton> button = place(options);
        host.tap(kOn);
        EXPECT_FALSE(host.stage().hasAnyFocus());
        host.step();
        EXPECT_TRUE(button.expired());
    }
    // The error ends up in the host's list, and the button still gives up its focus and its
    // pressed look.
    const auto button = place({.onRelease = [] { throw engine::Error("broken"); }});
    host.tap(kOn);
    EXPECT_THAT(host.takeUnhandledErrors(), ElementsAre("broken"));
    EXPECT_FALSE(button->hasFocus());
    EXPECT_EQ(button->pressState(), PressState::Default);
}

TEST_F(Button, AScrollViewThatTakesTheTouchEndsThePress) {
    const auto view = host.stage().add<engine::ScrollView>(
        host.runtime(), engine::ScrollViewOptions{.width = 320, .height = 200, .scrollHeight = 900});
    // The button's own drag callback hands the touch to the view, so the 12 units upwards scroll
    // the content and no release follows.
    const auto button =
        place({.onRelease = note("release"), .onDrag = [&](const auto& event) { view->takeFocus(event); }});
    view->content().insert(button);
    host.drag(kOn, kOn - Point{0, 12});
    EXPECT_THAT(calls, ElementsAre());
    EXPECT_EQ(button->pressState(), PressState::Default);
    EXPECT_LT(view->getContentPosition().y, 0);
}

TEST_F(Button, ExtraContentSwapsAndWidensTheBoundsWithoutMovingTheFace) {
    const auto rest = std::make_shared<engine::Rect>(Point{}, Size{40, 40});
    const auto over = std::make_shared<engine::Rect>(Point{}, Size{10, 10});
    // rest sits 100 to the right of the button's centre, on kOff, so a touch there counts as on
    // the button. That holds for the release too, although rest is hidden by then.
    const auto button = place({.onRelease = note("release"), .extraContent = {{rest, 100, 0}, {over}, 1}});
    EXPECT_EQ(host.findFrame("bt_buywguests_notpressed").at(0).bounds.center(), kOn);
    EXPECT_EQ(button->children().front().get(), rest->parent());
    EXPECT_FALSE(over->isVisible());
    host.down(kOff);
    EXPECT_TRUE(over->isVisible() && !rest->isVisible());
    host.up(kOff);
    EXPECT_THAT(calls, ElementsAre("release"));
}

TEST_F(Button, AnAlignedLabelKeepsItsEdgeWhenItsTextChanges) {
    const auto right = place({.label = "1", .labelAlign = Align::Right});
    const auto left = place({.label = "1", .labelAlign = Align::Left});
    right->setLabel("1,000");
    left->setLabel("1,000");
    // The button spans 60 to 140 and the label keeps 10 from its edge. The right edge therefore
    // stays at 130 and the left one at 70 while the longer text grows the other way.
    EXPECT_NEAR(right->label().contentBounds().xMax, 130, 1e-9);
    EXPECT_NEAR(left->label().contentBounds().xMin, 70, 1e-9);
}

TEST_F(Button, NineSlicesTileItsSizeAlsoWhilePressedAndCollapseWhenSmall) {
    constexpr ButtonStyle kStretchy{.imageSheet = kSheet, .nineSlice = kSlices};
    const auto button = place({.style = kStretchy, .width = 200, .height = 100});
    host.down(kOn);
    double area = 0;
    for (const auto& piece : host.findFrame("bt_tapsound_pressed")) {
        area += piece.bounds.width() * piece.bounds.height();
    }
    // The slices add up to the full 20000 of the 200 x 100 box, as they do when they tile it
    // without gaps or overlaps.
    EXPECT_NEAR(area, 200 * 100, 1e-6);
    EXPECT_THAT(button->contentBounds(), IsBox(0, 50, 200, 150));
    button->removeSelf();

    // Two corners side by side need 2 * 28 = 56. At a width of 50 the middle column goes and 3 * 2
    // = 6 pieces remain, and when the height is short as well, 2 * 2 = 4.
    for (const auto& [size, pieces] : {std::pair<Size, int>{{50, 100}, 6}, {{200, 20}, 6}, {{50, 20}, 4}}) {
        const auto small = place({.style = kStretchy, .width = size.width, .height = size.height});
        EXPECT_EQ(host.findFrame("bt_tapsound_notpressed").size(), pieces);
        // The label is centred on a height of at least 30: 100 gives 50, but 20 gives 15 and not
        // 10.
        EXPECT_EQ(small->label().y(), std::max(size.height, 30.0) / 2);
        // Without this the slices would be counted again in the next round.
        small->removeSelf();
    }
}

TEST_F(Button, NineSlicesComeBeforeAShapeButNotBeforeFramesOrFiles) {
    constexpr ButtonStyle kBoth{.imageSheet = kSheet, .nineSlice = kSlices, .shape = ButtonShape::Circle};
    ButtonStyle withFile = kBoth, withFrames = kBoth;
    withFile.defaultFile = kFile;
    withFrames.defaultImage = kBuy.defaultImage;
    withFrames.overImage = kBuy.overImage;
    // Dropping the shape leaves frames against slices alone, and the frames win.
    withFrames.shape.reset();
    for (const auto& [look, pieces] : {std::pair{kBoth, 9}, std::pair{withFile, 0}, std::pair{withFrames, 0}}) {
        const auto button = place({.style = look, .width = 90, .height = 90});
        EXPECT_EQ(host.findFrame("bt_tapsound_notpressed").size(), pieces);
        button->removeSelf();
    }
}

TEST_F(Button, AShapeCountsOnlyItselfAsInside) {
    // The offset of 100 puts the label around kOff, far outside the circle of radius 20. A finger
    // lifted there gives no release, so the label does not widen the touch area.
    constexpr ButtonStyle kRound{.labelXOffset = 100, .defaultFile = kFile, .shape = ButtonShape::Circle, .radius = 20};
    const auto button = place({.style = kRound, .label = "beside", .onRelease = note("release")});
    host.down(kOn);
    // While pressed, the first child gives way to the second.
    EXPECT_FALSE(button->children()[0]->isVisible());
    EXPECT_TRUE(button->children()[1]->isVisible());
    host.up(kOff);
    EXPECT_THAT(calls, ElementsAre());
    host.tap(kOn);
    EXPECT_THAT(calls, ElementsAre("release"));
}

TEST_F(Button, AnIncompleteStyleSaysWhatItLacks) {
    // The message names one missing thing at a time: the first style lacks both width and height
    // but reports width.
    const std::pair<ButtonStyle, std::string> cases[] = {
        {{.imageSheet = kSheet, .nineSlice = kSlices}, "width"},
        {{.imageSheet = kSheet, .nineSlice = kSlices, .width = 90}, "height"},
        {{.nineSlice = kSlices, .width = 90, .height = 90}, "9 piece frame or default/over frame definition"},
        {{.defaultImage = "counter"}, "sheet definition"},
        {{.imageSheet = kSheet, .overImage = "counter"}, "defaultFrame definition"},
        {{.overFile = kFile}, "defaultFile definition"}};
    for (const auto& [look, missing] : cases) {
        EXPECT_EQ(errorOf([&] { WidgetButton(host.runtime().assets(), {.style = look}); }),
                  "ERROR: WidgetButton: " + missing + " expected, got nil");
    }
    // The message ends with the name of the frame that was not found, or with nil when the style
    // names no over image.
    EXPECT_THAT(errorOf([&] {
                    place({.style = ButtonStyle{kSheet, "counter", "gone"}});
                }),
                EndsWith("Cant find button image frame\ngone"));
    EXPECT_THAT(errorOf([&] { place({.style = ButtonStyle{kSheet, "counter"}}); }), EndsWith("frame\nnil"));
}

TEST_F(Button, OptionsWinInAPlainButtonAndTheStyleInAStateButton) {
    ButtonStyle look = kBuy;
    look.labelWidth = 40;
    look.labelAlign = Align::Left;
    const ButtonOptions options{.style = look, .labelWidth = 50};
    // 15 is (80 - 50) / 2, the option's width of 50 centred in the button. In the state button the
    // label runs from 10 to 50, which is the style's width of 40.
    EXPECT_THAT(style.newButton(options)->label().boundsInParent(), testing::Field(&Bounds::xMin, 15));
    EXPECT_THAT(style.newStateButton({{options}})->currentStateButton()->label().boundsInParent(),
                testing::AllOf(testing::Field(&Bounds::xMin, 10), testing::Field(&Bounds::xMax, 50)));
}

using StateButton = Button;

TEST_F(StateButton, ShowsOneMemberWhichAloneAnswers) {
    Ref<BVStateButton> toggle;
    // Takes toggle by reference because the button is made after the callback. By the time a touch
    // runs it, toggle has been set.
    const auto flip = [&] {
        toggle->goToNextState();
        calls.emplace_back(toggle->isInState(true) ? "on" : "off");
    };
    toggle = show(style.newStateButton({.states = {{.state = true, .style = kBuy, .label = "ON", .onRelease = flip},
                                                   {.state = false, .style = kBuy, .label = "OFF", .onRelease = flip}},
                                        .initialState = false,
                                        .x = kOn.x,
                                        .y = kOn.y}));
    EXPECT_THAT(toggle->contentBounds(), IsBox(60, 86, 140, 114));
    host.tap(kOn);
    EXPECT_TRUE(host.showsText("ON") && !host.showsText("OFF"));
    host.tap(kOn);
    // No member has either of these keys, so both calls leave the state as it was.
    toggle->setState(3);
    toggle->setState("other");
    EXPECT_EQ(toggle->currentState(), StateKey(false));
    toggle->removeTouchListeners();
    host.tap(kOn);
    EXPECT_THAT(calls, ElementsAre("on", "off"));
}

TEST_F(StateButton, WithoutACurrentMemberStepsToTheFirstOrTheLast) {
    // "none" matches no member, so nothing is current at first. A step forwards then enters at the
    // first member and a step back at the last.
    const StateButtonOptions options{.states = {{.state = "a", .style = kBuy}, {.style = kBuy}},
                                     .initialState = "none"};
    const auto forwards = style.newStateButton(options);
    const auto backwards = style.newStateButton(options);
    EXPECT_EQ(forwards->currentStateButton(), nullptr);
    forwards->goToNextState();
    backwards->goToPreviousState();
    EXPECT_TRUE(forwards->isInState("a"));
    // Indexes count from one. The second member was given no state, so there is no key to report
    // although it is current.
    EXPECT_EQ(backwards->currentStateIndex(), 2);
    EXPECT_EQ(backwards->currentState(), std::nullopt);
}

}  // namespace
}  // namespace bvkit
