/*
 * Checks the classes that make and drop scenery as a group scrolls: BVStage from a buffer of
 * records, BVGridController from a repeating table of images, and parallax layers built on such
 * grids. A test moves the group and then calls update, which compares the group's new place with
 * the screen and makes or removes items. Nothing is made or dropped by the move alone. Several
 * tests call back into the object from its own events, to pin down what may change in the middle
 * of an update.
 */
#include "WidgetRig.hpp"
#include "bvkit/BVGameKit/BVParallax.hpp"

namespace widgets {
namespace {

class StageTest : public WidgetRig {
protected:
    StageItemParams at(double x, const std::string& name = "item") {
        // The name is recorded when the item is made, not when its record is queued, so heard
        // gives the order of creation.
        return {.triggerX = x, .triggerY = 100, .newItem = [this, name](const StageItemParams& params) {
                    heard.push_back(name);
                    return std::make_shared<engine::Rect>(Point{params.triggerX, params.triggerY}, Size{20, 20});
                }};
    }

    Ref<engine::Group> group = host.stage().add<engine::Group>();
    BVStage stage{core, {.group = group}};
};

TEST_F(StageTest, MakesItemsInOrderAsTheyNearAndDropsThoseThatLeft) {
    std::vector<StageEvent::Phase> phases;
    const auto events = host.runtime().loop().subscribe<StageEvent>([&](const auto& e) { phases.push_back(e.phase); });
    stage.addParamsToBuffer(at(0, "first"));
    // The frame reaches 30 past the 320 wide screen: 350 is still inside, 351 waits in the buffer.
    // The record at 900 is removable, so it is dropped without making an item, which leaves one
    // record.
    stage.addParamsToBuffer(at(350, "on the edge"));
    stage.addParamsToBuffer(at(351, "beyond"));
    stage.addParamsToBuffer(at(900))->isRemovable = true;
    stage.init();
    EXPECT_THAT(heard, ElementsAre("first", "on the edge"));
    EXPECT_EQ(stage.lastItem()->x(), 350);
    EXPECT_EQ(stage.itemParamsBuffer().size(), 1U);

    const auto first = stage.firstItem();
    // At -40 the 20 wide item covers -50 to -30 and still touches the frame's left edge; one
    // further and it goes. The same shift brings the record at 351 into the frame, hence the third
    // Add.
    group->setX(-40);
    stage.update();
    EXPECT_FALSE(first->isRemoved());
    group->setX(-41);
    stage.update();
    EXPECT_TRUE(first->isRemoved());
    using enum StageEvent::Phase;
    EXPECT_THAT(phases, ElementsAre(Add, Add, Add, Remove, DidRemove));
}

TEST_F(StageTest, AWaitCountsFromTheFirstMeetingAndEndsOnlyInTheFrame) {
    // First met at tick 10, the record is due at 13. At 19 the time is up but the place is out of
    // the frame, so it keeps waiting. The plain update then moves the tick on by one, to 20.
    stage.addParamsToBuffer(at(0))->triggerTick = 3;
    stage.update(10);
    stage.update(12);
    group->setX(-500);
    stage.update(19);
    EXPECT_THAT(heard, IsEmpty());
    group->setX(0);
    stage.update();
    EXPECT_EQ(stage.tick(), 20);
    EXPECT_EQ(heard.size(), 1U);
}

TEST_F(StageTest, ListenersMayQueueRecordsAndRemovalsDuringAnUpdate) {
    stage.onStage.add([&](const StageEvent& event) {
        if (event.phase == StageEvent::Phase::Add && heard.size() == 1) stage.addParamsToBuffer(at(20, "late"));
        // A removal asked for during an update waits for the next one, so one item is left after
        // the first update below and none after the second. The lastItem check covers the final
        // removal, when nothing remains.
        if (event.phase == StageEvent::Phase::DidRemove && stage.lastItem()) stage.removeItemOnUpdate(stage.lastItem());
    });
    stage.addParamsToBuffer(at(10, "early"));
    stage.update();
    stage.update();
    EXPECT_THAT(heard, ElementsAre("early", "late"));

    stage.removeItemOnUpdate(stage.firstItem());
    stage.update();
    EXPECT_EQ(stage.items().size(), 1U);
    stage.update();
    EXPECT_EQ(stage.firstItem(), nullptr);
}

TEST_F(StageTest, RefillsALowBufferFromItsConstructionOnAndFinishes) {
    // The buffer is filled in the constructor and again after each update uses a record, so two
    // updates make two items. onFinish still sees both; they leave the group afterwards.
    BVStage refilled(core, {.group = group,
                            .configuration = {.minimumBufferSize = 1,
                                              .onFinish = [&](BVStage& s) { EXPECT_EQ(s.items().size(), 2U); }},
                            .addItemParamsToBuffer = [&](BVStage& s) { s.addParamsToBuffer(at(5)); }});
    EXPECT_EQ(refilled.itemParamsBuffer().size(), 1U);
    refilled.update();
    refilled.update();
    refilled.finish();
    EXPECT_EQ(group->numChildren(), 0U);
}

class GridTest : public WidgetRig {
protected:
    GridImageInfo tile(const std::string& name, Size size = {100, 100}) {
        return {.newImage = [=, this] { return card(name, size); }};
    }

    Ref<engine::Group> group = host.stage().add<engine::Group>();
};

TEST_F(GridTest, MapsCellsToImagesOnEachAxis) {
    const BVGridController grid(
        style, {.group = group, .images = {{tile("a"), tile("b"), tile("c")}}, .loops = {.x = true, .y = false}});
    // Without a width and height a cell is as large as the screen, and cell 1, 1 begins at the
    // origin. Columns wrap over the three images, so 0 becomes 3 and -2 becomes 1. Rows do not
    // loop, so 0 and 2 have no image.
    EXPECT_EQ(grid.indexForPosition({-1, -1}), (GridIndex{0, 0}));
    EXPECT_EQ(grid.indexForPosition({320, 480}), (GridIndex{2, 2}));
    EXPECT_EQ(grid.imageIndexForIndex({0, 1}), (GridIndex{3, 1}));
    EXPECT_EQ(grid.imageIndexForIndex({-2, 1}), (GridIndex{1, 1}));
    EXPECT_FALSE(grid.imageIndexForIndex({1, 0}));
    EXPECT_FALSE(grid.imageIndexForIndex({1, 2}));
    EXPECT_THAT(host.texts(), ElementsAre("a"));
    EXPECT_THAT(BVGridController(style, {.group = group}).items(), IsEmpty());
}

TEST_F(GridTest, StaysBoundedAndCoversTheScreenHoweverFarItScrolls) {
    // The second image is empty: its cells count as occupied but add no child. A 320 by 480 screen
    // touches at most 5 columns and 6 rows of 100, and at most 3 of those 5 columns hold a tile.
    BVGridController grid(style, {.group = group, .images = {{tile("a"), {}}}, .width = 100, .height = 100});
    for (int step = 0; step < 600; ++step) {
        group->translate({-37, 23});
        grid.update();
        ASSERT_LE(grid.items().size(), 5U * 6U);
        ASSERT_LE(group->numChildren(), 3U * 6U);
        for (const Point corner : {Point{0, 0}, Point{319, 479}}) {
            ASSERT_TRUE(grid.getOccupiedForColumnRow(grid.indexForPosition(group->contentToLocal(corner))));
        }
    }
    grid.finish();
    // The update right after finish leaves the group empty; the next one fills it again.
    grid.update();
    EXPECT_EQ(group->numChildren(), 0U);
    grid.update();
    EXPECT_GT(group->numChildren(), 0U);
}

TEST_F(GridTest, AShiftedTileIsMadeOnceAndFreesItsOwnCell) {
    GridImageInfo shifted = tile("a", {10, 10});
    // Shifted by more than the cell's 320 width, the image leaves the screen later than its cell.
    // The cell must stay occupied until the image has gone, or the tile would be made a second
    // time.
    shifted.offsetX = 330;
    int made = 0;
    BVGridController grid(style, {.group = group,
                                  .loops = {false},
                                  .getImageForCoordinates = [&](auto&, GridIndex) { return ++made, shifted; },
                                  .getGridDimensions =
                                      [](auto&) {
                                          return GridIndex{1, 1};
                                      }});
    for (const double x : {0, -100, -400, -600}) {
        group->setX(x);
        grid.update();
    }
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(grid.getOccupiedForColumnRow({1, 1}));
}

TEST_F(GridTest, AListenerMayEmptyItInTheMiddleOfAnUpdate) {
    BVGridController grid(style, {.group = group, .images = {{tile("a")}}, .width = 100, .height = 100});
    // Copies of the listener share the flag through the pointer, so finish is called once even if
    // its own removals raise further events.
    grid.onStage.add([&, done = std::make_shared<bool>()](const StageEvent& event) {
        if (event.phase == StageEvent::Phase::DidRemove && !std::exchange(*done, true)) grid.finish();
    });
    group->setX(-150);
    EXPECT_NO_THROW(grid.update());
    EXPECT_THAT(grid.items(), IsEmpty());
}

TEST_F(GridTest, ParallaxLayersTakeTheirShareOfEveryMotion) {
    const GridOptions grid{.images = {{tile("a")}}};
    const auto parallax = show(
        newParallax(style, {.style = ParallaxStyle{.layers = {{grid}, {.grid = grid, .velocityFactor = {0.25, 0}}}}}));
    const auto onScreen = [&](int layer) { return parallax->layer(layer).group().localToContent(); };
    EXPECT_EQ(parallax->positionOf(parallax->layer(1).group()), 1U);

    parallax->setPosition({100, 8});
    EXPECT_EQ(onScreen(1), (Point{100, 8}));
    EXPECT_EQ(onScreen(2), (Point{25, 0}));
    parallax->start();
    // The second start must not add a second motion. Layer 1 moves 60 steps at 1 and 20 at 2, from
    // 100 to 0; layer 2 covers a quarter of that, from 25 to 0. The steps after stop change
    // nothing.
    parallax->start();
    steps(60);
    parallax->velocity = 2;
    steps(20);
    parallax->stop();
    steps(5);
    EXPECT_EQ(onScreen(1), (Point{0, 8}));
    EXPECT_EQ(onScreen(2), (Point{0, 0}));

    // Loading a position clears the tiles, and even a move by nothing makes them again.
    parallax->loadPosition({});
    EXPECT_FALSE(host.showsText("a"));
    parallax->move({});
    EXPECT_TRUE(host.showsText("a"));
}

using StreamingGallery = GridTest;

TEST_F(StreamingGallery, Grid) {
    // The label joins column and row, so column 2, row 3 reads 23. A 76 wide tile in an 80 wide
    // cell leaves a gap of 4.
    const auto cell = [&](auto&, GridIndex at) { return tile(std::to_string(at.column * 10 + at.row), {76, 76}); };
    BVGridController grid(
        style,
        {.group = group, .width = 80, .height = 80, .getImageForCoordinates = cell, .getGridDimensions = [](auto&) {
             return GridIndex{3, 3};
         }});
    for (int step = 0; step < 50; ++step) {
        group->translate({-7, -5});
        grid.update();
    }
    host.savePicture("widgets/grid");
}

TEST_F(StreamingGallery, Parallax) {
    const ImageStyle stars{.name = "assets/Game/background_stars.png", .width = 358, .height = 280};
    const ParallaxLayer icons{.grid = {.images = {{{.image = icon(0), .offsetYVariation = 60}, {.image = icon(2)}}},
                                       .width = 90,
                                       .loops = {.y = false}}};
    const ParallaxLayer sky{.grid = {.images = {{{stars}}}, .width = 358, .height = 280}, .velocityFactor = {0.2}};
    // Each step moves the icons by 4 and the sky by 4 * 0.2 = 0.8.
    host.stage().add<BVParallax>(style, ParallaxStyle{.layers = {icons, sky}, .velocity = 4})->start();
    host.wait(2s);
    host.savePicture("widgets/parallax");
}

}  // namespace
}  // namespace widgets
