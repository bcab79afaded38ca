/*
 * Sends simulated touches to a ScrollView on a test host and checks where its content ends up and
 * what reaches the screen. The tests share makeView, which fixes the geometry that the expected
 * numbers follow from, and keep the content's one child in sheet so that its bounds can be read on
 * the stage.
 */
#include <gtest/gtest.h>

#include "engine/scene/Shapes.hpp"
#include "engine/ui/ScrollView.hpp"
#include "support/TestHost.hpp"

namespace engine {
namespace {

class ScrollViewTest : public testing::Test {
protected:
    /// A view of 200 x 200 onto content of 400 x 1000.
    Ref<ScrollView> makeView(ScrollViewOptions options) {
        // The offset of 50 enters all stage coordinates: content of 400 x 1000 starts out at 50 to
        // 450 across and 50 to 1050 down.
        options.left = options.top = 50;
        options.width = options.height = 200;
        const auto view = host.stage().add<ScrollView>(host.runtime(), options);
        sheet = view->content().add<Rect>(Point{200, 500}, Size{400, 1000});
        return view;
    }

    support::TestHost host;
    Ref<Node> sheet;
};

TEST_F(ScrollViewTest, FollowsTheFingerOnItsAxisAndGlidesOnlyAfterAFling) {
    const auto view = makeView({.horizontalScrollDisabled = true});
    host.down({150, 200});
    host.move({100, 20});
    // The finger moved by (-50, -180), but with the horizontal axis disabled just y follows: 50 -
    // 180 = -130 and 1050 - 180 = 870.
    EXPECT_EQ(sheet->contentBounds(), (Bounds{50, -130, 450, 870}));
    // Resting before the finger lifts takes the speed out of the gesture, so the content stays at
    // -180.
    host.wait(300ms);
    host.up({100, 20});
    host.wait(300ms);
    EXPECT_EQ(view->getContentPosition(), (Point{0, -180}));

    host.drag({150, 200}, {150, 150});
    host.wait(3000ms);
    // The drag itself accounts for -180 - 50 = -230; whatever lies beyond that is glide.
    EXPECT_LT(view->getContentPosition().y, -270);
    host.drag({150, 240}, {150, 0}, 50ms);
    host.wait(3000ms);
    // The glide stops at the end of the content: 200 of view less 1000 of content.
    EXPECT_EQ(view->getContentPosition().y, -800);
}

TEST_F(ScrollViewTest, StretchesBeyondAnEndAndSpringsBackUnlessToldNotTo) {
    for (const bool bounces : {true, false}) {
        const auto view = makeView({.isBounceEnabled = bounces});
        host.down({100, 100});
        host.move({140, 200});
        // Past an end the content follows at half the finger's way, so (40, 100) becomes (20, 50).
        EXPECT_EQ(view->getContentPosition(), (bounces ? Point{20, 50} : Point{}));
        host.up({140, 200});
        host.wait(1000ms);
        EXPECT_EQ(view->getContentPosition(), Point{});
    }
}

TEST_F(ScrollViewTest, TakesOverATouchFromWhatItHolds) {
    const auto view = makeView({.hideBackground = true});
    sheet->onTouch.add([&](const TouchEvent& event) {
        if (event.phase == TouchPhase::Moved) view->takeFocus(event);
        return true;
    });
    host.down({100, 200});
    host.move({100, 180});
    host.move({100, 150});
    // Scrolling counts from the touch position at the takeover, 180, and not from the first
    // contact at 200.
    EXPECT_EQ(view->getContentPosition().y, -30);
}

TEST_F(ScrollViewTest, ShowsAnEvenScrollBarWhileItMoves) {
    makeView({});
    host.down({150, 200});
    host.step();
    const Bitmap screen = host.screenshot();
    // The screenshot has two pixels to a point, so pixel (492, 140) is the point (246, 70) read
    // again below once the bar has gone.
    EXPECT_LT(screen.at(492, 140).r, 200);
    for (int y = 106; y < 174; ++y) {
        for (int x = 490; x < 494; ++x)
            ASSERT_NEAR(screen.at(x, y).r, screen.at(492, 140).r, 2) << x << ", " << y;
    }
    host.up({150, 200});
    host.step();
    EXPECT_EQ(host.pixelAt({246, 70}).r, 255);
}

TEST_F(ScrollViewTest, AMaskShapesTheViewAndStaysWhileTheContentScrolls) {
    makeView({.maskFile = "assets/General/mask_loading_bar.png"});
    for (int drags = 0; drags < 2; ++drags) {
        EXPECT_EQ(host.pixelAt({150, 150}).r, 255);
        // This point lies inside the view's square of 50 to 250 but is cut away by the mask. The
        // second pass repeats both readings after a drag, when a mask moving with the content
        // would give other results.
        EXPECT_EQ(host.pixelAt({150, 70}).r, 0);
        host.drag({150, 150}, {150, 60});
    }
    EXPECT_LT(sheet->contentBounds().yMin, -100);
}

}  // namespace
}  // namespace engine
