/*
 * Drives a scrolling background one step at a time and checks where its images stand. The fixture
 * adds the background to the stage and reads back the positions and bounds of its child images, so
 * the tests judge coverage of the 320 by 480 screen without looking at how images are recycled.
 */
#include "../BVWidget/WidgetRig.hpp"
#include "bvkit/BVGameKit/BVMovingBackground.hpp"

namespace widgets {
namespace {

class MovingBackgroundTest : public WidgetRig {
protected:
    Ref<BVMovingBackground> make(const MovingBackgroundOptions& options) {
        return host.stage().add<BVMovingBackground>(core, options);
    }

    static MovingImage stars(double width, double height) {
        return {.file = "assets/Game/background_stars.png", .width = width, .height = height};
    }

    static std::vector<double> xsOf(const engine::Group& group) {
        std::vector<double> xs;
        for (const auto& image : group.children()) {
            xs.push_back(image->x());
        }
        return xs;
    }

    static bool covers(const engine::Group& group, Point point) {
        return std::ranges::any_of(group.children(), [&](const auto& i) { return i->contentBounds().contains(point); });
    }
};

TEST_F(MovingBackgroundTest, FillsFromTheFarEdgeAndDropsWhatIsOffScreen) {
    // The first image ends at the right edge, 220 + 100 = 320, and others follow leftwards every
    // 200. One step moves them by 2, so the 3 in the sense gives only a direction. The image at
    // -178 then ends at -78, off screen, and is dropped.
    const auto background = make({{stars(200, 480)}, {3, 0}, 2});
    EXPECT_THAT(xsOf(*background), ElementsAre(220, 20, -180));
    background->moveBackground();
    EXPECT_THAT(xsOf(*background), ElementsAre(222, 22));
}

TEST_F(MovingBackgroundTest, NeverBaresTheScreenWhateverTheVelocityDoes) {
    for (const Point sense : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
        const auto background = make({{stars(320, 480), stars(330, 490)}, sense, -7});
        // The changes of sign make the images turn back, and 300 steps at 7 cover 2100 units,
        // several screens' worth. The limit of 4 children shows that images are removed as well as
        // added.
        for (const double velocity : {-7, 0, 5, -3, 0, 11}) {
            for (int step = 0; step < 300; ++step) {
                background->moveBackground(velocity);
                ASSERT_LE(background->numChildren(), 4U);
                for (const Point point : {Point{0.5, 0.5}, Point{160, 240}, Point{319.5, 479.5}}) {
                    ASSERT_TRUE(covers(*background, point)) << sense.x << "," << sense.y << " at " << velocity;
                }
            }
        }
    }
}

TEST_F(MovingBackgroundTest, RefusesWhatCannotScroll) {
    MovingImage stuck = stars(100, 100);
    // An offset of -100 cancels the width of 100, so the next image would land on the last one and
    // the screen would never fill. The two cases with a wrong sense use the same image and must
    // still report the sense.
    stuck.offsetX = {-100};
    const std::pair<MovingBackgroundOptions, const char*> cases[]{
        {{{}, {1, 0}}, "list of images is empty"},
        {{{stuck}, {1, 1}}, "Sense must be either vertical or horizontal"},
        {{{stuck}, {0, 0}}, "Sense must be either vertical or horizontal"},
        {{{MovingImage{}}, {1, 0}}, "ERROR: BVMovingBackground - Images info not provided correctly"},
        {{{stuck}, {1, 0}}, "must advance"}};
    for (const auto& test : cases) {
        EXPECT_THAT(errorOf([&] { make(test.first); }), testing::HasSubstr(test.second));
    }
}

using MovingBackgroundGallery = MovingBackgroundTest;

// The alias gives the pictures a suite name of their own while they share the fixture.
TEST_F(MovingBackgroundGallery, StarsAndIcons) {
    const MovingImage ball{.imageSheet = std::string(icon(0).imageSheet),
                           .imageName = std::string(icon(0).name),
                           .offsetX = {5, 30},
                           .offsetY = {-80, 80}};
    for (const auto& background : {make({{stars(358, 280)}, {0, 1}, 1}), make({{ball}, {-1, 0}, 4})}) {
        for (int step = 0; step < 200; ++step) {
            background->moveBackground();
        }
    }
    host.savePicture("widgets/moving-background");
}

}  // namespace
}  // namespace widgets
