/*
 * Checks the scrolling lists from the layout model up to touch handling, with simulated fingers
 * and a stepped clock. Builders go into a list's model, which packs them into lines; the
 * controller scrolls, and pages are built and started only around the window. Each Row enters its
 * order in the shared set running when it starts and takes it out when it stops, so that set tells
 * which rows are live. Scroll positions grow from 0 as the content moves up or left, while
 * moveToPosition takes the content's own offset, which is negative.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "bvkit/BVWidget/ScrollPages/LineSnapScroll.hpp"
#include "bvkit/BVWidget/ScrollPages/ScrollPages.hpp"
#include "engine/scene/Container.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Text.hpp"
#include "engine/ui/ScrollView.hpp"
#include "support/TestHost.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;
using Pager = ScrollPages<LineSnapScroll>;

constexpr Size kWindow{320, 400};

// Holds a reference to the caller's set, which therefore has to outlive the row.
struct Row : engine::Group, BVGameObject {
    Row(BVCore& core, Size size, std::set<double>& running, double order)
        : BVGameObject(core, {.onStart = [&running, order] { running.insert(order); },
                              .onStop = [&running, order] { running.erase(order); }}) {
        add<engine::Rect>(Point{}, size);
    }
};

class ScrollPagesTest : public testing::Test {
protected:
    PageBuilder row(double order, Size size = {320, 80}) {
        return {.order = order, .scrollSize = size, .build = [this](const PageBuilder& builder) {
                    return std::make_shared<Row>(core, builder.scrollSize, running, builder.order);
                }};
    }

    template <typename List = ScrollList>
    Ref<List> start(int rows, typename List::Config config = verticalList(kWindow), Size size = {320, 80}) {
        // The stage keeps the list as well, so a list whose returned Ref is dropped stays there
        // until the host goes.
        const Ref<List> list = host.stage().add<List>(core, std::move(config));
        for (int order = 1; order <= rows; ++order) {
            list->model().insertBuilder(row(order, size));
        }
        list->gameObject_start();
        return list;
    }

    /// The orders of the rows that are built and started.
    std::set<double> running;
    // Declared after running, so destroyed before it: rows still on the stage refer to that set.
    support::TestHost host;
    BVCore core{host.runtime()};
};

TEST_F(ScrollPagesTest, PacksPagesIntoLinesInTheirOrder) {
    const auto list = start(0);
    LineMosaic& model = list->model();
    for (const PageBuilder& builder :
         {row(5, {400, 10}), row(1, {160, 60}), row(4, {100, 20}), row(2, {160, 100}), row(3, {100, 30})}) {
        model.insertBuilder(builder);
    }
    const auto slots = [&] {
        std::vector<MosaicPosition> all;
        for (const auto& builder : model.builders())
            all.push_back(model.getTargetPositionForBuilder(*builder));
        return all;
    };
    // Positions are centres. Orders 1 and 2 fill the 320 width in a line as tall as its tallest
    // page, 100; 3 and 4 share the next, 30 tall, so their centre is 100 + 15 = 115. Order 5 is
    // wider than the limit and gets a line of its own.
    EXPECT_EQ(slots(), (std::vector<MosaicPosition>{{80, 50}, {240, 50}, {50, 115}, {150, 115}, {200, 135}}));
    EXPECT_EQ((Size{model.totalLimitedSize(), model.totalScrollableSize()}), (Size{400, 140}));
    EXPECT_EQ(model.indexOfBuilder(row(4)), (LineMosaic::Found{4, true}));

    // Indices count from 1, so 0 and 6 do nothing. Removing 5 before 2 keeps the later index
    // valid. Orders 1 and 3 then take 260 of the width, and 4 would need 360, so it wraps.
    for (const int index : {0, 6, 5, 2})
        model.removeBuilder(index);
    EXPECT_EQ(slots(), (std::vector<MosaicPosition>{{80, 30}, {210, 30}, {50, 70}}));
    EXPECT_EQ((Size{model.totalLimitedSize(), model.totalScrollableSize()}), (Size{260, 80}));
}

TEST_F(ScrollPagesTest, TenThousandRowsHoldOnlyThoseInView) {
    const auto list = start(10'000);
    EXPECT_THAT(running, ElementsAre(1, 2, 3, 4, 5, 6)) << "the sixth touches the window's edge";
    // Row 5002 covers 400,080 to 400,160 and row 5007 begins at 400,480, before the window ends at
    // 400,500.
    list->controller().setScrollPosition(400'100);
    EXPECT_THAT(running, ElementsAre(5002, 5003, 5004, 5005, 5006, 5007));

    // The target lies far past the end and is cut to the last full window, which the check on yMax
    // confirms. Seven children is the bound at each step, even at full speed.
    list->controller().moveToPosition({.pos = -1e9, .time = 1000ms});
    for (int step = 0; step < 70; ++step) {
        host.step();
        ASSERT_LE(list->content().numChildren(), 7);
    }
    EXPECT_EQ(*running.rbegin(), 10'000);
    EXPECT_EQ(list->content().contentBounds().yMax, kWindow.height);
    list->gameObject_stop();
    EXPECT_TRUE(running.empty());
}

TEST_F(ScrollPagesTest, FollowsTheFingerThenGlidesUntilSlowOrTouched) {
    LineMosaicScroll& scroll = start(100)->controller();
    const auto fling = [&] {
        host.down({100, 300});
        host.move({100, 290});
        host.step();
        host.up({100, 290});
        host.step();
    };
    fling();
    // The drag gives 10, and the first glide step 10 * 0.92 = 9.2.
    EXPECT_DOUBLE_EQ(scroll.getScrollPosition(), 19.2);
    host.wait(1000ms);
    const double rest = scroll.getScrollPosition();
    // The sum of 23 steps, each 0.92 of the one before: the last is about 1.6, and the glide ends
    // before one of about 1.47. The total is about 106.6.
    EXPECT_NEAR(rest, 10 * (1 - std::pow(0.92, 23)) / 0.08, 1e-9);

    fling();
    // The touch stops the glide, so the position stays where the fling's last step left it.
    host.tap({100, 100});
    host.wait(500ms);
    EXPECT_DOUBLE_EQ(scroll.getScrollPosition(), rest + 19.2);

    host.drag({100, 10}, {100, 470});
    EXPECT_EQ(scroll.getScrollPosition(), 0);
}

TEST_F(ScrollPagesTest, AShortListStaysPutAndAStoppedOneLetsGoOfTheFinger) {
    const auto list = start(3);
    host.down({100, 300});
    host.move({100, 100});
    host.step();
    EXPECT_EQ(list->controller().getScrollPosition(), 0);
    EXPECT_TRUE(host.stage().hasAnyFocus());
    list->gameObject_stop();
    EXPECT_FALSE(host.stage().hasAnyFocus());
}

TEST_F(ScrollPagesTest, ATouchThatStraysOnARowBecomesADrag) {
    const auto list = start(20);
    std::vector<TouchPhase> heard;
    list->content().children()[2]->onTouch.add(
        list->controller().newTouchListenerForObjects([&](const TouchEvent& event) {
            heard.push_back(event.phase);
            return true;
        }));
    host.down({100, 200});
    // The move to 195 still belongs to the row. At 190, 10 away from the press, the row gets
    // Cancelled and the list takes over, counting from there: 190 - 170 = 20.
    for (const double y : {195, 190, 170})
        host.move({100, y});
    host.step();
    EXPECT_THAT(heard, ElementsAre(TouchPhase::Began, TouchPhase::Moved, TouchPhase::Cancelled));
    EXPECT_EQ(list->controller().getScrollPosition(), 20);
}

TEST_F(ScrollPagesTest, ASecondMoveCancelsTheFirstAndTakesItsTimeFromTheWay) {
    ScrollList::Config config = verticalList(kWindow);
    config.controllerConfig.startPosition = 200;
    LineMosaicScroll& scroll = start(100, config)->controller();
    std::string events;
    scroll.moveToPosition({.pos = 0, .onCancel = [&] { events += "cancelled "; }});
    // No time is given, so it follows from the distance: still moving after 480 ms, done one step
    // later. The first move must report its cancel before this one completes.
    scroll.moveToPosition({.pos = -1200, .onComplete = [&] { events += "complete"; }});
    host.wait(480ms);
    EXPECT_TRUE(scroll.isAnimatingContent());
    host.step();
    EXPECT_EQ(events, "cancelled complete");
    EXPECT_EQ(scroll.getScrollPosition(), 1200);
}

TEST_F(ScrollPagesTest, RowsCloseUpOneAfterTheOther) {
    const auto list = start(20);
    LineMosaic& model = list->model();
    std::vector<double> startedAt;
    bool complete = false;
    // The same builder is named twice but must be removed once; a second removal would take row 5
    // as well.
    list->controller().removePages({model.builders()[3], model.builders()[3]},
                                   {.transitionTime = 400ms,
                                    .delayStep = 50ms,
                                    .onStartPageTransition = [&](engine::Node& page) { startedAt.push_back(page.y()); },
                                    .onComplete = [&] { complete = true; }},
                                   std::nullopt, 900);
    EXPECT_THAT(running, ElementsAre(1, 2, 3, 5, 6, 7));
    host.wait(530ms);
    // Rows 5 and 6 were already built and start from their old centres, 360 and 440. Row 7 is new
    // in view and starts from the 900 passed above. It is in place by 530 ms, but onComplete comes
    // only by 550 ms, which equals 400 ms plus three steps of 50 ms.
    EXPECT_THAT(startedAt, ElementsAre(360, 440, 900));
    EXPECT_EQ(model.pageOf(model.builders()[5])->position(), (Point{160, 440}));
    EXPECT_FALSE(complete);
    host.wait(20ms);
    EXPECT_TRUE(complete);
}

TEST_F(ScrollPagesTest, APagerTurnsOnePageForALongDragAndSoundsAtEverySnap) {
    static constexpr SoundRecord kClick{.file = "assets/Sounds/General/Button.wav"};
    BVTableToDisk disk(core);
    BVSettingsFile settings(core, disk);
    BVAudio audio(core, settings);
    int sounds = 0;
    host.runtime().mixer().onPlay([&](const auto&, int) { ++sounds; });
    const Pager::Config config{
        .modelConfig = {.scrollableCoord = ScrollAxis::X, .maxLimitedSize = 400, .maxScrollableSize = 320},
        .controllerConfig = {.scrollSize = 320, .focusedIndex = 2, .snapSound = kClick, .audio = &audio}};
    const auto positionAfter = [&](Pager& pager, double distance) {
        host.drag({150, 100}, {150 + distance, 100});
        host.wait(1000ms);
        return pager.controller().getScrollPosition();
    };

    EXPECT_EQ(positionAfter(*start<Pager>(0, config), -90), 0) << "an empty pager does nothing";
    const auto pager = start<Pager>(3, config, kWindow);
    // The pager starts on page 2, at 320. A drag of 50 springs back and 51 turns to 640; on the
    // last page -90 changes nothing, and 90 returns one page. Each of the four ends in a snap with
    // a sound, even where the page stays, while the tap adds none.
    for (const auto& [distance, position] :
         std::vector<std::pair<double, double>>{{-50, 320}, {-51, 640}, {-90, 640}, {90, 320}}) {
        EXPECT_EQ(positionAfter(*pager, distance), position) << distance;
    }
    host.tap({150, 100});
    host.wait(1000ms);
    EXPECT_EQ(sounds, 4);
}

using ListsGallery = ScrollPagesTest;

TEST_F(ListsGallery, AListAndAScrollViewInTheMiddleOfADrag) {
    const Size window{320, 230};
    const Size cell{320, 50};
    const auto makeCell = [&](const PageBuilder& builder) {
        const auto page = std::make_shared<engine::Group>();
        page->add<engine::Rect>(Point{}, Size{cell.width - 20, cell.height - 6}, Color{0.32, 0.22, 0.48}, 8);
        page->add<engine::Text>(
            host.runtime().assets(),
            engine::TextOptions{.text = "Row " + std::to_string(builder.mosaicPageIndex), .fontSize = 20});
        return page;
    };
    const auto clip = host.stage().add<engine::Container>(window);
    clip->setPosition({160, 115});
    const auto list = clip->add<ScrollList>(core, verticalList(window));
    // Cancels the clip's offset, so the list's origin lies at the stage's origin again.
    list->setPosition(-clip->position());
    const auto view = host.stage().add<engine::ScrollView>(
        host.runtime(), engine::ScrollViewOptions{.top = 250, .width = window.width, .height = window.height});
    for (int order = 0; order < 12; ++order) {
        // The label is made from mosaicPageIndex, so the view's cell is built from the builder
        // that the model returns, after the insert.
        const auto builder = list->model().insertBuilder({.order = 1.0 * order, .scrollSize = cell, .build = makeCell});
        view->content().insert(makeCell(*builder))->setPosition({160, cell.height * (order + 0.5)});
    }
    list->gameObject_start();
    host.drag({160, 200}, {160, 125});
    host.down({160, 420});
    // No release follows, so the view is pictured while still held, 125 up from the press.
    host.move({160, 295});
    host.step();
    host.savePicture("widgets/lists");
}

}  // namespace
}  // namespace bvkit
