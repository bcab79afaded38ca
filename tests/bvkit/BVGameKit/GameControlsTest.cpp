/*
 * Feeds tilts, touches and strokes to the input controls through the test host and compares the
 * events and positions they report. Events sent application-wide are gathered with collect(),
 * which must be called before the input because it hears only what follows. The gesture recognizer
 * and the swipes report to callbacks instead. After each test the stage must hold no touch focus,
 * so a test has to lift, cancel or stop whatever it began.
 */
#include "GameKitTest.hpp"
#include "bvkit/BVGameKit/BVAccelerometerControl.hpp"
#include "bvkit/BVGameKit/BVDPad.hpp"
#include "bvkit/BVGameKit/BVGestureRecognizer.hpp"
#include "bvkit/BVGameKit/BVSwipe.hpp"
#include "bvkit/BVGameKit/BVTouchControl.hpp"

namespace bvkit {
namespace {

using engine::Orientation;
using testing::ElementsAre;

class GameControlsTest : public GameKitTest {
protected:
    void TearDown() override { EXPECT_FALSE(host.stage().hasAnyFocus()); }

    // The instant part is 1 on x in each event, so a test can tell plain gravity from the total:
    // tilt(0, 0) gives a total of (1, 0).
    void tilt(double x, double y) {
        host.runtime().loop().dispatch(engine::AccelerometerEvent{.xGravity = x, .yGravity = y, .xInstant = 1});
    }

    Ref<BVDPad> addPad(Point at) {
        const auto button = [](double x, double y) {
            return DPadButtonOptions{"assets/ContentSettings/ContentSettings-sheet.png", "bt_checkbox_notpressed",
                                     "bt_checkbox_pressed", x, y};
        };
        // The four buttons stand 34 units from the middle, in the order left, up, right, down, and
        // the fifth entry is a picture without a place of its own.
        return host.stage().add<BVDPad>(
            style, DPadOptions{.x = at.x,
                               .y = at.y,
                               .padding = 10,
                               .holdDelayTime = 300ms,
                               .buttons = {button(-34, 0), button(0, -34), button(34, 0), button(0, 34),
                                           ImageStyle{"assets/Game/Game-sheet.png", "rhythm_blue"}}});
    }

    // Spans 60 to 260 across and 100 to 300 down, with the strokes of the tests starting at its
    // centre.
    Ref<engine::Rect> area = host.stage().add<engine::Rect>(Point{160, 200}, Size{200, 200});
};

TEST_F(GameControlsTest, TiltMovesInsideTheBoxAroundTheCalibratedPose) {
    const auto& events = collect<AccelerometerControlEvent>();
    BVAccelerometerControl control(core, {.yAcceleration = 0.5});
    tilt(0.2, 0);
    EXPECT_THAT(*control.position(), IsAt(160, 240));
    control.activate();
    tilt(0.7, 0.5);
    // A y gravity of 0.5 times the acceleration of 0.5 is a quarter of the height of 480, which
    // lifts the position from 240 to 120. On x the tilt reaches the edge at 320.
    EXPECT_THAT(events.back().position, IsAt(320, 120));
    control.calibrate();
    tilt(0.7, 0.5);
    EXPECT_THAT(*control.position(), IsAt(160, 240));
    control.deactivate();
    tilt(0, 0);
    // Only the two tilts between activate() and deactivate() sent events; calibrate() sent none.
    // The total gravity below follows the last tilt all the same.
    EXPECT_EQ(events.size(), 2U);
    EXPECT_THAT(control.gravityTotal(), IsAt(1, 0));
}

TEST_F(GameControlsTest, TiltFollowsOnlyTheSupportedOrientations) {
    BVAccelerometerControl control(core,
                                   {.suportedOrientations = {Orientation::Portrait, Orientation::LandscapeRight}});
    control.activate();
    for (const auto orientation : {Orientation::LandscapeRight, Orientation::PortraitUpsideDown}) {
        host.runtime().setOrientation(orientation);
        tilt(0.1, 0.25);
        // In LandscapeRight the axes swap: 0.25 of the width of 320 takes 80 from x, and 0.1 of
        // the height of 480 adds 48 to y. PortraitUpsideDown is not in the list, so turning to it
        // must leave this mapping in place.
        EXPECT_THAT(*control.position(), IsAt(80, 288));
    }
    EXPECT_EQ(errorOf([&] { BVAccelerometerControl(core, {.suportedOrientations = {}}); }),
              "ERROR : GameControl : addAccelerometerControl - Suported orientations is empty!");
}

TEST_F(GameControlsTest, TheNewestFingerDrivesTheTouchControl) {
    const auto& events = collect<TouchControlEvent>();
    host.runtime().setMultitouch(true);
    BVTouchControl control(core, *area);
    control.activate();
    host.down({100, 150}, 1);
    host.down({10, 10}, 2);
    host.move({120, 150}, 1);
    // Finger 2 takes over even though it lands outside the area, and the move of finger 1 no
    // longer counts. When finger 2 lifts, the position returns to where finger 1 came down, not to
    // the 120 it moved to meanwhile.
    EXPECT_THAT(*control.position(), IsAt(10, 10));
    host.move({20, 10}, 2);
    host.up({20, 10}, 2);
    EXPECT_THAT(*control.position(), IsAt(100, 150));
    host.runtime().cancelTouches();
    // The second finger's landing and lifting send no phase of their own: the stroke has one
    // Began, whichever finger drives it.
    EXPECT_THAT(phasesOf(events), ElementsAre(TouchPhase::Began, TouchPhase::Moved, TouchPhase::Cancelled));
    EXPECT_FALSE(host.stage().hasAnyFocus());

    host.down({100, 150});
    // Deactivating with a finger still down ends that touch, so listeners are not left with a
    // stroke that never finishes.
    control.deactivate();
    EXPECT_EQ(events.back().phase, TouchPhase::Ended);
}

TEST_F(GameControlsTest, ThePadPressesSlidesRepeatsAndReleases) {
    using Phase = DPadEvent::Phase;
    auto& events = collect<DPadEvent>();
    const auto pad = addPad({100, 100});
    // Points on a diagonal are equally far from two buttons, and the middle from all four. Up wins
    // over the others in the middle and over left at (-20, -20), right wins over down, and down
    // over left.
    for (const auto& [offset, direction] : {std::pair(Point{0, 0}, kDPadUp),
                                            {{-20, -20}, kDPadUp},
                                            {{20, 20}, kDPadRight},
                                            {{-20, 20}, kDPadDown},
                                            {{-59, 0}, kDPadLeft}}) {
        EXPECT_EQ(pad->buttonAt(pad->position() + offset)->id(), direction);
    }
    const auto is = [](Phase phase, std::string_view id) { return testing::FieldsAre(phase, id, testing::_); };
    host.down({60, 100});
    // The point at y 60 slides from left to up, which releases one before it presses the other. At
    // y 20 the finger has left the pad, so up is released and y 10 adds nothing, until the finger
    // comes back in on the right button.
    for (const Point point : {Point{62, 100}, {100, 60}, {100, 20}, {100, 10}, {140, 100}})
        host.move(point);
    EXPECT_THAT(events,
                ElementsAre(is(Phase::Pressed, kDPadLeft), is(Phase::Moved, kDPadLeft), is(Phase::Released, kDPadLeft),
                            is(Phase::Pressed, kDPadUp), is(Phase::Released, kDPadUp), is(Phase::Pressed, kDPadRight)));
    events.clear();
    // Holding past the delay of 300 ms repeats Pressed, here twice in 500 ms. The second wait
    // shows that lifting the finger ends the repeats.
    host.wait(500ms);
    host.up({140, 100});
    host.wait(500ms);
    ASSERT_THAT(phasesOf(events), ElementsAre(Phase::Pressed, Phase::Pressed, Phase::Released));
    EXPECT_EQ(events[0].target, pad->button(kDPadRight));
    EXPECT_FALSE(pad->button(kDPadRight)->pressed());
}

class GestureTest : public GameControlsTest {
protected:
    using Seen = std::vector<std::pair<Gesture, int>>;

    /// What is recognised when each of the fingers travels so far and is lifted.
    Seen stroke(const std::vector<Point>& travels) {
        const int fingers = static_cast<int>(travels.size());
        const Point from{160, 200};
        // All fingers land before one moves, and all travel before one lifts, so that they count
        // as a single gesture.
        for (int id = 0; id < fingers; ++id)
            host.down(from, id);
        for (int id = 0; id < fingers; ++id)
            host.move(from + travels[id], id);
        for (int id = 0; id < fingers; ++id)
            host.up(from + travels[id], id);
        EXPECT_FALSE(host.stage().hasAnyFocus());
        EXPECT_FALSE(recognizer.isRecognizing());
        return std::exchange(seen, {});
    }

    // Declared before the recognizer, whose callback writes to it, so it is destroyed after it.
    Seen seen;
    BVGestureRecognizer recognizer{
        core, {*area, *area, [this](Gesture gesture, int count, const auto&) { seen.emplace_back(gesture, count); }}};
};

TEST_F(GestureTest, FingersMustAgreeOnATapOrASwipe) {
    recognizer.start();
    // The smaller part of the travel decides the direction: 20 against 30 is straight, 30 against
    // 30 is diagonal, and 25 against 30 is neither. A finger that travels 10 still taps, while 11
    // is too far for a tap and too short for a swipe. Fingers that go opposite ways give nothing.
    const std::vector<std::pair<std::vector<Point>, Seen>> cases{{{{30, 20}}, {{kGestureSwipeRight, 1}}},
                                                                 {{{30, 30}}, {{kGestureSwipeBottomRight, 1}}},
                                                                 {{{30, -30}}, {{kGestureSwipeUpperRight, 1}}},
                                                                 {{{-30, 30}}, {{kGestureSwipeBottomLeft, 1}}},
                                                                 {{{-30, -30}}, {{kGestureSwipeUpperLeft, 1}}},
                                                                 {{{-30, 0}}, {{kGestureSwipeLeft, 1}}},
                                                                 {{{20, 30}}, {{kGestureSwipeDown, 1}}},
                                                                 {{{30, 25}}, {}},
                                                                 {{{11, 0}}, {}},
                                                                 {{{0, -40}, {0, 40}}, {}},
                                                                 {{{0, -40}, {0, 200}}, {}},
                                                                 {{{0, -40}, {5, -40}}, {{kGestureSwipeUp, 2}}},
                                                                 {{{10, 0}, {0, 0}, {0, -3}}, {{kGestureTap, 3}}}};
    for (const auto& [travels, expected] : cases)
        EXPECT_EQ(stroke(travels), expected) << travels.back().x << " " << travels.back().y;

    host.down({160, 200});
    // The finger is never lifted, so stop() itself has to give up the focus that TearDown() looks
    // for.
    recognizer.stop();
}

TEST_F(GameControlsTest, AStrokeSwipesBySpeedOrByDistance) {
    using enum SwipeEvent::Direction;
    std::vector<SwipeEvent::Direction> seen;
    BVSwipe swipes(core);
    swipes.addSwipeEventListener(*area, {.yLimit = 80});
    swipes.addSwipeEventListener(*area, {.yLimit = 1}).add([&](const auto& event) { seen.push_back(event.direction); });
    // 60 units in 500 ms, or 120 a second, are fast enough on each axis that travels so far, so
    // (-60, 60) gives two directions. The same 60 in a whole second are too slow and too short,
    // but 200 units count even at 50 a second.
    const std::vector<std::tuple<Point, Milliseconds, std::vector<SwipeEvent::Direction>>> cases{
        {{60, 10}, 500ms, {Right}}, {{-60, 60}, 500ms, {Left, Down}}, {{60, 0}, 1s, {}}, {{0, -200}, 4s, {Up}}};
    for (const auto& [travel, time, expected] : cases) {
        host.drag({160, 200}, Point{160, 200} + travel, time);
        EXPECT_EQ(std::exchange(seen, {}), expected);
        EXPECT_FALSE(host.stage().hasAnyFocus());
    }
    // The recording listener added above stays and hears the first stroke. Removing the
    // registration from inside its own event must then silence the second one for both.
    swipes.addSwipeEventListener(*area).add([&](const auto&) { swipes.removeSwipeEventListener(*area); });
    for (int stroke = 0; stroke < 2; ++stroke)
        host.drag({160, 200}, {260, 200});
    EXPECT_THAT(seen, ElementsAre(Right));
}

using GameControlsGallery = GameControlsTest;

TEST_F(GameControlsGallery, APadAtRestAndOnePressedToTheRight) {
    addBackdrop();
    addPad({85, 240});
    addPad({235, 240});
    host.down({270, 240});
    host.savePicture("gamekit/dpad");
    // Lifted only after the picture is saved, so the button is shown pressed and no focus is left
    // over.
    host.up({270, 240});
}

}  // namespace
}  // namespace bvkit
