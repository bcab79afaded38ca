/*
 * Checks which nodes hear a touch, in what order, and how focus, taps, removal and errors change
 * that. Most tests place squares whose listeners add one letter each to a shared string, send
 * touches through the host and compare the string. A listener's return value steers the path: true
 * ends it at that node, false passes the touch on to the parent or to what lies behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Error.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/Container.hpp"
#include "engine/scene/Shapes.hpp"
#include "support/TestHost.hpp"

namespace engine {
namespace {

using testing::ElementsAre;

class TouchTest : public testing::Test {
protected:
    /// The node writes its name down for each touch event.
    template <typename T>
    Ref<T> listen(Ref<T> node, char name, bool handles = true) {
        node->onTouch.add([this, name, handles](const TouchEvent&) {
            heard += name;
            return handles;
        });
        return node;
    }

    // The node is centred on the point: a square at (50, 50) covers 30 to 70 both ways.
    Ref<Rect> square(Group& parent, Point at, char name, bool handles = true) {
        return listen(parent.add<Rect>(at, Size{40, 40}), name, handles);
    }

    /// Who hears a press there.
    std::string pressAt(Point point) {
        heard.clear();
        host.down(point);
        // Copied before the release, which the same listeners would write down as well.
        std::string atPress = heard;
        host.up(point);
        heard.clear();
        return atPress;
    }

    support::TestHost host;
    Stage& stage = host.stage();
    std::string heard;
};

TEST_F(TouchTest, GoesFromFrontToBackAndFromChildToGroupUntilHandled) {
    listen(stage.shared_from_this(), 'S', false);
    square(stage, {50, 50}, 'z');
    square(stage, {50, 50}, 'y');
    const auto group = listen(stage.add<Group>(), 'G', false);
    square(*group, {50, 50}, 'b', false);
    square(*group, {65, 50}, 'a', false);
    square(*group, {200, 50}, 'c', false);

    // The group's front child a, added after b, comes first, then b, then the group itself once. y
    // handles the press, so neither z nor the stage hears it.
    EXPECT_EQ(pressAt({60, 50}), "abGy");
    // At x 80 only a is hit, as b and y end at 70. Nobody handles the press, so it gets as far as
    // the stage.
    EXPECT_EQ(pressAt({80, 50}), "aGS");
    EXPECT_EQ(pressAt({130, 50}), "S") << "the gap between a group's children is not the group";
}

TEST_F(TouchTest, WhatCannotBeSeenIsHitOnlyWhenHitTestable) {
    const auto group = stage.add<Group>();
    const auto node = square(*group, {50, 50}, 'a');
    node->setAlpha(0);
    EXPECT_EQ(pressAt({50, 50}), "");
    node->setVisible(false);
    // Being hit-testable makes up for a node's own invisibility, but not for that of a group above
    // it.
    node->setHitTestable(true);
    EXPECT_EQ(pressAt({50, 50}), "a");
    group->setVisible(false);
    EXPECT_EQ(pressAt({50, 50}), "");
}

TEST_F(TouchTest, ShapeRotationContainersAndMasksNarrowTheHitArea) {
    listen(stage.add<Circle>(Point{50, 50}, 20), 'c');
    square(stage, {150, 50}, 'r')->setRotation(45);
    const auto container = stage.add<Container>(Size{20, 20});
    container->setPosition({50, 150});
    square(*container, {}, 'k');
    square(stage, {150, 150}, 'm')->setMask(Mask{std::make_shared<Texture>(Bitmap(20, 20)), {10, 0}});
    square(stage, {250, 50}, 'n')->setXScale(-2);

    // Each pair of points lies just inside and just outside an edge. (67, 67) is 24 from the
    // circle's centre, beyond its radius of 20, though within its box. The turned square reaches
    // 28.3 along the axes, so 26 to the side hits, while 18 both ways misses. The container cuts
    // its child off at x 60, the shifted mask leaves x 150 to 170, and the mirrored square reaches
    // 290.
    const std::pair<Point, const char*> cases[] = {{{69, 50}, "c"},   {{67, 67}, ""},   {{176, 50}, "r"},
                                                   {{168, 68}, ""},   {{59, 150}, "k"}, {{61, 150}, ""},
                                                   {{165, 150}, "m"}, {{145, 150}, ""}, {{285, 50}, "n"}};
    for (const auto& [point, expected] : cases) {
        EXPECT_EQ(pressAt(point), expected) << point.x << ", " << point.y;
    }
}

TEST_F(TouchTest, AnUnfocusedMoveIsTestedAfreshAndKnowsWhereItBegan) {
    square(stage, {50, 50}, 'a');
    const auto second = square(stage, {150, 50}, 'b');
    TouchEvent last;
    // Runs although the node's first listener has returned true: handling stops the way to other
    // nodes, not to the other listeners of the same node.
    second->onTouch.add([&](const TouchEvent& touch) { return last = touch, true; });
    host.down({50, 50});
    host.wait(100ms);
    host.move({150, 55});
    EXPECT_EQ(heard, "ab");
    // FieldsAre needs every field of TouchEvent in its declared order. The start is where the
    // finger went down, although another node heard that press.
    EXPECT_THAT(last, testing::FieldsAre(TouchPhase::Moved, 1, Point{150, 55}, Point{50, 50}, 100ms, second.get()));
}

TEST_F(TouchTest, ATouchsFocusEndsWithItAndGoesBeforeTheFocusForAllWhichEndsWithItsHolder) {
    host.runtime().setMultitouch(true);
    square(stage, {50, 50}, 'u');
    const auto one = square(stage, {150, 50}, '1');
    const auto all = square(stage, {250, 50}, 'A');
    host.down({50, 50}, 1);
    // Touch 1 now belongs to one, and every touch without a focus of its own to all, wherever it
    // lies.
    stage.setFocus(*one, 1);
    stage.setFocus(*all);

    // Touch 2 goes to A. The release of touch 1 goes to its own focus and ends it, so the next
    // press with id 1 goes to A as well. Once A is removed, the move is hit-tested again and finds
    // u.
    host.down({50, 50}, 2);
    host.up({50, 50}, 1);
    host.down({50, 50}, 1);
    all->removeSelf();
    host.move({50, 50}, 2);
    EXPECT_EQ(heard, "uA1Au");
    EXPECT_FALSE(stage.hasAnyFocus());
}

TEST_F(TouchTest, WithoutMultitouchASecondFingerIsIgnoredToItsEnd) {
    host.runtime().setMultitouch(false);
    square(stage, {50, 50}, 'a');
    square(stage, {150, 50}, 'b');
    host.down({50, 50}, 1);
    host.down({150, 50}, 2);
    host.up({50, 50}, 1);
    // The second finger stays ignored even after the first has gone, so its release does not reach
    // b.
    host.up({150, 50}, 2);
    EXPECT_EQ(heard, "aa");
}

TEST_F(TouchTest, ATapFollowsATouchThatHardlyMovedAndCountsQuickRepeats) {
    std::vector<int> taps;
    square(stage, {50, 50}, 'a')->onTap.add([&](const TapEvent& tap) { return taps.push_back(tap.numTaps), true; });
    host.tap({50, 50});
    // Close enough in time and place to the first tap to count as the second.
    host.tap({52, 50});
    host.wait(1s);
    // Begins and ends on the square, but 30 is too far for a tap. Neither this nor the cancelled
    // touch below counts, so the last tap is a first one again.
    host.drag({35, 50}, {65, 50});
    host.down({50, 50});
    host.runtime().cancelTouches();
    host.up({50, 50});
    host.tap({50, 50});
    EXPECT_THAT(taps, ElementsAre(1, 2, 1));
}

TEST_F(TouchTest, AListenerMayRemoveItsOwnNodeAndThoseBehindIt) {
    square(stage, {50, 50}, 'z');
    Node* behind = square(stage, {50, 50}, 'y').get();
    Group* group = listen(stage.add<Group>(), 'G').get();
    Node* button = group->add<Rect>(Point{50, 50}, Size{40, 40}).get();
    // The name of 100 characters is too long to be stored inside the string object in the common
    // libraries, so reading it after the removals touches heap memory that must still belong to
    // the running listener. The nodes are captured as plain pointers and are not kept alive by it.
    button->onTouch.add([=, this, name = std::string(100, 'b')](const TouchEvent& touch) {
        stage.setFocus(*button, touch.id);
        group->removeSelf();
        behind->removeSelf();
        button->setX(0);
        heard += name.back();
        // Passes the press on, but the group and y were removed meanwhile and must be skipped, so
        // z is next.
        return false;
    });
    host.down({50, 50});
    host.step();
    // The focus went with the button, so the release is hit-tested and reaches z.
    host.up({50, 50});
    EXPECT_EQ(heard, "bzz");
}

TEST_F(TouchTest, AListenerThatThrowsIsReportedAndPassesTheTouchOn) {
    square(stage, {50, 50}, 'z');
    // A throw counts as not handled, which lets z behind it hear the press.
    stage.add<Rect>(Point{50, 50}, Size{40, 40})->onTouch.add([](const TouchEvent&) -> bool { throw Error("boom"); });
    host.down({50, 50});
    EXPECT_EQ(heard, "z");
    EXPECT_THAT(host.takeUnhandledErrors(), ElementsAre("boom"));
}

}  // namespace
}  // namespace engine
