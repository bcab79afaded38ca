/*
 * Scrolls, flings, zooms and glides a map of 800 by 400 inside a bordered view, and checks the
 * map's bounds together with the bars that mirror its offset. Each test calls build() first, which
 * lays out the map and attaches the scrolling, then acts through fingers or direct calls. A
 * further build() points map and scroll at a new pair while the earlier pair stays on the stage,
 * which some tests rely on. No touch focus may remain when a test ends.
 */
#include "GameKitTest.hpp"
#include "bvkit/BVGameKit/BVMapScroll.hpp"
#include "engine/scene/Container.hpp"

namespace bvkit {
namespace {

using support::IsBox;

class MapScrollTest : public GameKitTest {
protected:
    // A square of 200, centred on (120, 120). At scale 1 the map can therefore move by at most
    // -600 across and -200 down.
    static constexpr Bounds kView{20, 20, 220, 220};

    void TearDown() override { EXPECT_FALSE(host.stage().hasAnyFocus()); }

    /// A chequered map of 800 by 400 whose top left corner is the view's.
    void build(MapScrollOptions options = {.borders = kView}) {
        // Without multitouch the pinches and the overlay test would have no second finger.
        host.runtime().setMultitouch(true);
        map = host.stage().add<engine::Group>();
        map->setPosition({options.borders.xMin, options.borders.yMin});
        for (int column = 0; column < 16; ++column) {
            for (int row = 0; row < 8; ++row) {
                map->add<engine::Rect>(Point{25.0 + 50 * column, 25.0 + 50 * row}, Size{50, 50},
                                       Color{column / 16.0, (column + row) % 2 ? 0.7 : 0.5, row / 8.0});
            }
        }
        scroll = BVMapScroll::addMapScrolling(core, map, options);
    }

    Ref<engine::Group> map;
    Ref<BVMapScroll> scroll;
};

TEST_F(MapScrollTest, DragsStopAtTheBordersAndTheBarsFollowAndFade) {
    build();
    host.wait(2s);
    EXPECT_EQ(scroll->barGroup().alpha(), 1);
    // The slider's share of the bar is the view's share of the map, 200 * 200 / 800 = 50. An
    // offset of -100 later moves it by 100 * 200 / 800 = 25, to 45.
    EXPECT_THAT(scroll->barGroup().bottomSlider().contentBounds(), IsBox(20, 222.5, 70, 227.5));
    // The downward part of the drag is refused because the map's top already lies at the border.
    // At 250 units a second the drag ends without a fling, and 750 ms later the bars are halfway
    // through their fade.
    host.drag({200, 100}, {100, 200}, 400ms);
    host.wait(750ms);
    EXPECT_THAT(map->contentBounds(), IsBox(-80, 20, 720, 420));
    EXPECT_THAT(scroll->barGroup().bottomSlider().contentBounds(), IsBox(45, 222.5, 95, 227.5));
    EXPECT_NEAR(scroll->barGroup().alpha(), 0.5, 0.05);
    scroll->moveGroup({-5000, -5000});
    host.wait(200ms);
    EXPECT_THAT(scroll->offset(), IsAt(-600, -200));
    EXPECT_EQ(scroll->barGroup().alpha(), 1);
}

TEST_F(MapScrollTest, AFlickFlingsUntilItDecaysOrAnyMapIsTouched) {
    build({.borders = {20, 260, 220, 460}});
    // The tests below act on this second map; the first one, lower on the screen, is there to be
    // tapped.
    build();
    host.drag({200, 100}, {100, 100}, 100ms);
    host.wait(2s);
    // The drag runs at 1000 units a second, about 16.67 a step at 60 steps a second. Each step
    // keeps 0.9 of the one before, so 14 steps add 16.67 / (1 - 0.9) * (1 - 0.9^14), about 128.5,
    // to the 100 dragged.
    EXPECT_NEAR(scroll->offset().x, -100 - 1000.0 / 6 * (1 - std::pow(0.9, 14)), 0.01);

    host.drag({200, 100}, {100, 100}, 100ms);
    const Point released = scroll->offset();
    host.tap({100, 300});
    host.wait(1s);
    EXPECT_EQ(scroll->offset(), released);
}

TEST_F(MapScrollTest, APinchZoomsInStepsAboutTheCentreWithinItsLimits) {
    build({.borders = kView, .zoomParams = {.max = 1.2}});
    host.down({100, 120}, 1);
    host.down({140, 120}, 2);
    for (const double x : {141, 142, 150, 160})
        host.move({x, 120}, 2);
    // The fingers start 40 apart and end 60 apart, but the four moves give only two steps of 1.05.
    // Map point (100, 100) lay at the view's centre and stays there.
    EXPECT_NEAR(map->xScale(), 1.05 * 1.05, 1e-9);
    EXPECT_THAT(map->localToContent({100, 100}), IsAt(120, 120));
    host.move({130, 120}, 2);
    EXPECT_NEAR(map->xScale(), 1.05 * 1.05 * 0.95, 1e-9);
    host.runtime().cancelTouches();
    EXPECT_EQ(scroll->numTouches(), 0);

    scroll->zoom(10);
    EXPECT_EQ(map->xScale(), 1.2);
    scroll->zoom(0.01);
    // The shorter side must still fill the view, so the scale stops at 200 / 400 = 0.5. Limited by
    // the larger side it stops at 200 / 800 = 0.25, and the height of 100 is centred in the view,
    // from 70 to 170.
    EXPECT_THAT(map->contentBounds(), IsBox(20, 20, 420, 220));

    build({.borders = kView, .zoomParams = {.limitByLargerSide = true}});
    scroll->zoom(0.01);
    EXPECT_THAT(map->contentBounds(), IsBox(20, 70, 220, 170));
}

TEST_F(MapScrollTest, ASliderStaysUnderTheFingerEvenOneThatSlidesOntoIt) {
    build();
    scroll->enableBarControl();
    host.down({300, 450});
    // Sliding onto the bar takes hold of the slider without moving the map. The next 30 units down
    // move the map by 30 * 400 / 200 = 60, and the slider's centre goes from 70 to 100 although
    // the finger has left the bar sideways.
    host.move({225, 60});
    EXPECT_EQ(scroll->offset(), Point{});
    host.move({260, 90});
    host.up({260, 90});
    EXPECT_THAT(scroll->offset(), IsAt(0, -60));
    EXPECT_NEAR(scroll->barGroup().sideSlider().y(), 100, 1e-6);
}

TEST_F(MapScrollTest, PictureBarsCarrySlidersAndArrowsThatStayHiddenThroughAZoom) {
    const std::string file = "assets/General/mask_life_bar.png";
    build({.borders = kView,
           .customBarParams = {
               .customArrow = {{file, 6, 4}}, .bottomBarBG = {{file, 100, 12, 50}}, .sideBarBG = {{file, 12, 160}}}});
    const MapScrollBars& bars = scroll->barGroup();
    const auto shownParts = [&] { return std::ranges::count_if(bars.children(), &engine::Node::isVisible); };
    scroll->moveGroup({-600, -200});
    // The bottom bar runs from 70 to 170 and the side bar from 20 to 180, with both sliders at
    // their far ends. Their lengths are 100 * 200 / 800 = 25 and 160 * 200 / 400 = 80; at double
    // zoom the side slider halves to 40.
    EXPECT_THAT(bars.bottomSlider().contentBounds(), IsBox(145, 227, 170, 237));
    EXPECT_THAT(bars.sideSlider().contentBounds(), IsBox(227, 100, 237, 180));
    EXPECT_THAT(bars.children().back()->position(), IsAt(232, 140));
    EXPECT_EQ(shownParts(), 6);

    scroll->hideBars();
    scroll->zoom(2);
    EXPECT_EQ(shownParts(), 2) << "the arrows";
    scroll->showBars();
    EXPECT_EQ(shownParts(), 4);
    EXPECT_EQ(bars.sideSlider().height(), 40);
}

TEST_F(MapScrollTest, WithZoomOffAPinchChangesNothingAndLeavesNoFingerCounted) {
    build();
    scroll->canZoom(false);
    host.down({100, 120}, 1);
    host.down({140, 120}, 2);
    for (const double x : {150, 170, 190, 210})
        host.move({x, 120}, 2);
    host.up({210, 120}, 2);
    host.up({100, 120}, 1);
    host.wait(1s);
    EXPECT_THAT(map->contentBounds(), IsBox(20, 20, 820, 420));
    EXPECT_EQ(scroll->numTouches(), 0);
}

TEST_F(MapScrollTest, AGlideHoldsTheControlsAndANewerOneCancelsIt) {
    build();
    std::vector<bool> cancelled;
    const auto note = [&](bool wasCancelled) { cancelled.push_back(wasCancelled); };
    host.down({100, 100});
    // Starting a glide takes the focus from the finger already down, so lifting it later has no
    // effect on the map.
    scroll->focusOnPoint({700, 300}, note);
    EXPECT_FALSE(host.stage().hasAnyFocus());
    host.up({100, 100});
    host.wait(100ms);
    scroll->focusOnPoint({400, 200}, note);
    host.drag({200, 100}, {100, 100});
    host.wait(300ms);
    // The newer glide reports the first as cancelled and then its own end as not cancelled. The
    // drag made during it does not disturb its target.
    EXPECT_THAT(cancelled, testing::ElementsAre(true, false));
    EXPECT_THAT(map->localToContent({400, 200}), IsAt(120, 120));
    EXPECT_TRUE(scroll->mapControl());
    EXPECT_FALSE(scroll->barGroup().hasControl());

    scroll->focusOnItem(*map->children().front(), note);
    // Removing the map ends the glide without a call to note, so the count stays at 2.
    map->removeSelf();
    host.wait(1s);
    EXPECT_EQ(cancelled.size(), 2U);
}

TEST_F(MapScrollTest, TheOverlayTakesAFingerFromAnObjectOnlyWhileItIsDown) {
    build({.borders = kView, .useOverlay = true});
    engine::Node& button = *map->children().front();
    std::vector<TouchEvent> heard;
    button.onTouch.add([&](const TouchEvent& event) {
        if (event.phase == TouchPhase::Began) host.stage().setFocus(button, event.id);
        heard.push_back(event);
        return true;
    });
    // A finger on the button alone belongs to the button and is not counted by the scrolling. Once
    // a second finger lands elsewhere, the overlay counts both and the button hears Cancelled.
    host.tap({40, 40});
    host.down({150, 150}, 2);
    EXPECT_EQ(scroll->numTouches(), 1);
    host.up({150, 150}, 2);

    host.down({40, 40}, 1);
    host.down({150, 150}, 2);
    EXPECT_EQ(scroll->numTouches(), 2);
    EXPECT_EQ(heard.back().phase, TouchPhase::Cancelled);
    host.runtime().suspend();
    EXPECT_EQ(scroll->numTouches(), 0);
}

using MapScrollGallery = MapScrollTest;

TEST_F(MapScrollGallery, AMaskedMapInTheMiddleOfADrag) {
    addBackdrop();
    build({.borders = {60, 28, 260, 52},
           .customBarParams = {.customSliderRGB{255, 80, 160}},
           .maskParams = {{"assets/General/mask_life_bar.png", 160, 40}}});
    scroll->moveGroup({-320, -140});
    const Bounds view{20, 100, 290, 400};
    build({.borders = view});
    // The container is 20 larger than the view so that the bars just outside the border are not
    // cut off.
    const auto clip = host.stage().add<engine::Container>(Size{view.width() + 20, view.height() + 20});
    clip->setPosition(view.center() + Point{10, 10});
    // Undoes the container's own position, so the map keeps the stage coordinates that its borders
    // were given in.
    clip->insert(scroll)->setPosition(-clip->position());
    host.drag({280, 300}, {60, 240}, 400ms);
    host.savePicture("gamekit/map-scroll");
}

}  // namespace
}  // namespace bvkit
