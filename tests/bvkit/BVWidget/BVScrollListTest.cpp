/*
 * Exercises the scrolling lists: lazy building, focus, drags and flings, edits while items move,
 * and construction from styles. The helpers fill in a callback that logs each requested index and
 * returns a card, and the cards log focus changes and taps to `heard`. `row` and `sections` put
 * the new list in `list`, on which the position helpers work. Movement takes simulated time, so a
 * test has to wait on the host before it reads a final position.
 */
#include "WidgetRig.hpp"
#include "bvkit/BVWidget/ListBuilders.hpp"

namespace widgets {
namespace {

class ScrollListTest : public WidgetRig {
protected:
    /// 100 by 40.
    Ref<Node> item(const std::string& name) {
        const auto made = card<FocusableItem>(name, {100, 40});
        made->onFocus.add(
            [=, this](FocusPhase phase) { heard.push_back((phase == FocusPhase::Got ? "+" : "-") + name); });
        // Returning false leaves the touch unclaimed, so the list can still take it for a drag.
        made->onTouch.add([=, this](const TouchEvent& event) {
            if (event.isOver()) heard.push_back("tap " + name);
            return false;
        });
        return made;
    }

    // Overwrites the callback and the centre in the given options. The name tells sections apart:
    // item 3 of section 2 becomes (2 - 1) * 100 + 3 = 103.
    ScrollListOptions numbered(ScrollListOptions options) {
        options.itemCallback = [this](int index, int section) {
            requested.push_back(index);
            return item(std::to_string((section - 1) * 100 + index));
        };
        options.centerX = 160;
        options.centerY = 240;
        return options;
    }

    // Replaces the pointer but does not take an earlier list off the stage; a test that builds
    // several must remove them itself if they would overlap.
    void row(const ScrollListOptions& options) { list = show(newHorizontalScrollList(core, numbered(options))); }

    /// Headers are 20 high.
    void sections(const std::vector<int>& sizes) {
        const auto header = [this](int section) { return card("S" + std::to_string(section), {140, 20}, kPink); };
        // With sections, `numItems` counts the sections and the size callback gives the items in
        // each. Its `[=]` copies the vector, so the list may ask after the argument is gone;
        // sections count from 1, hence `s - 1`.
        list = show(newVerticalScrollList(core, numbered({.numItems = static_cast<int>(sizes.size()),
                                                          .disableLazy = true,
                                                          .sectionHeaderCallback = header,
                                                          .sectionSizeCallback = [=](int s) { return sizes[s - 1]; },
                                                          .yOffset = 2})));
    }

    // Needs a focused item; on an empty list `getFocusedItem()` is null.
    Point focusPoint() { return list->getFocusedItem()->localToContent(); }
    int focusIndex() { return list->numberOf(*list->getFocusedItem())->index; }
    Bounds extent() { return list->itemsGroup().hitArea().contentBounds(); }

    /// Each item as its index and where it stands along the strip.
    std::vector<std::pair<int, double>> layout() {
        std::vector<std::pair<int, double>> all;
        for (const auto& held : list->getItems()) {
            // Items stand off the axis in one direction only, x in a row and y in a column, so the
            // sum is the place along the strip.
            all.emplace_back(list->numberOf(*held)->index, held->x() + held->y());
        }
        return all;
    }

    Ref<BVScrollList> list;
    std::vector<int> requested;
};

using testing::Pair;

TEST_F(ScrollListTest, BuildsAroundTheInitialFocusAndTheRestOnDemand) {
    row({.numItems = 1000, .initialFocus = 50, .xOffset = 10});
    // The focused item is requested first and its neighbours after it, so a list of 1000 starts
    // with fewer than 12 cards.
    EXPECT_EQ(requested.front(), 50);
    EXPECT_LT(requested.size(), 12U);
    EXPECT_EQ(list->getFocusedItem()->x(), 60);
    EXPECT_EQ(focusPoint(), (Point{160, 240}));

    list->focusOnItem(20, 200ms);
    // Focus passes straight from 50 to 20 before the movement has ended, and the items in between
    // do not receive it.
    EXPECT_THAT(heard, ElementsAre("+50", "-50", "+20"));
    host.wait(200ms);
    EXPECT_EQ(focusPoint(), (Point{160, 240}));
    // The step is 100 of width plus 10 of offset, so thirty items back from 60 is 60 - 3300 =
    // -3240.
    EXPECT_EQ(list->getFocusedItem()->x(), 60 - 30 * 110);

    EXPECT_EQ(errorOf([&] { list->focusOnItem(1001); }), " Index out of bounds");
    EXPECT_EQ(errorOf([&] { row({}); }), " Index out of bounds");
    EXPECT_EQ(errorOf([&] { newVerticalScrollList(core, {}); }), "Error: missing input arguments!");
}

TEST_F(ScrollListTest, ADragEndsOnAnItem) {
    struct Case {
        int from;
        double distance;
        Milliseconds time;
        int to;
    };
    // A quick drag of 30 moves on by one item, but the same distance in 600 ms returns to the old
    // one. The first item has nothing before it, a quick drag of 120 still moves by one and not
    // two, and a slow drag needs half a width, 50.
    for (const Case c : {Case{2, -30, 200ms, 3}, Case{2, 30, 200ms, 1}, Case{1, 30, 200ms, 1}, Case{2, -30, 600ms, 2},
                         Case{2, -120, 200ms, 3}, Case{2, -50, 600ms, 3}}) {
        row({.numItems = 9, .initialFocus = c.from});
        host.drag({160, 240}, {160 + c.distance, 240}, c.time);
        host.wait(120ms);
        EXPECT_EQ(focusIndex(), c.to) << c.from << " by " << c.distance;
        EXPECT_EQ(focusPoint(), (Point{160, 240}));
        // The next round builds its list in the same place, so this one has to go first.
        list->removeSelf();
    }
}

TEST_F(ScrollListTest, ATouchThatHardlyMovesIsATapOnTheItem) {
    row({.numItems = 3});
    // Item 2 is centred at 160 + 100 = 260. Ten units stay below the drag threshold, so focus does
    // not move.
    host.drag({260, 240}, {250, 240});
    EXPECT_THAT(heard, ElementsAre("+1", "tap 2"));
}

TEST_F(ScrollListTest, AFlingStopsOnTheBordersOfItsOwnAxis) {
    list = show(newVerticalScrollList(core, numbered({.numItems = 30,
                                                      .disableFocus = true,
                                                      .leftBorder = 5,
                                                      .rightBorder = 315,
                                                      .topBorder = 100,
                                                      .bottomBorder = 400})));
    EXPECT_EQ(extent().yMin, 100);
    host.drag({160, 390}, {160, 90}, 34ms);
    host.wait(2s);
    // The thirty cards are 1200 long, far more than the 300 between the borders, so the fling ends
    // with the last card's edge on the bottom border. The left and right borders play no part in a
    // column.
    EXPECT_NEAR(extent().yMax, 400, 1e-6);
    EXPECT_EQ(requested.size(), 30U);
    EXPECT_EQ(extent().center().x, 160);

    // No simulated time passes between these calls. The list stays where the finger left it, 400 +
    // 60 = 460.
    host.down({160, 200});
    host.move({160, 260});
    host.up({160, 260});
    host.wait(1s);
    EXPECT_NEAR(extent().yMax, 460, 1e-6) << "a drag that takes no time gives no speed";

    list->alignWithMinBorder();
    host.drag({50, 200}, {50, 300});
    host.wait(1s);
    EXPECT_NEAR(extent().yMin, 100, 1e-6);
}

TEST_F(ScrollListTest, ItemsInFrontOfTheInitialFocusComeIntoViewBetweenBorders) {
    row({.numItems = 30, .disableFocus = true, .initialFocus = 20, .leftBorder = 0, .rightBorder = 320});
    list->focusOnItem(1);
    // Borders win over centring: the first item rests at 0 + 50 and the last at 320 - 50.
    EXPECT_EQ(focusPoint().x, 50);
    list->focusOnItem(30);
    EXPECT_EQ(focusPoint().x, 270);
}

TEST_F(ScrollListTest, AnInsertionMakesRoomAndRenumbers) {
    row({.numItems = 3, .disableLazy = true});
    const auto added = item("new");
    added->setScale(0);
    list->addItemToList({2}, added, true);
    // The new item has the focus at once, while its neighbours still move and its scale grows from
    // 0 to 1.
    EXPECT_EQ(list->getFocusedItem(), added);
    host.wait(250ms);
    EXPECT_THAT(layout(), ElementsAre(Pair(1, 50), Pair(2, 150), Pair(3, 250), Pair(4, 350)));
    EXPECT_EQ(added->xScale(), 1);
    EXPECT_EQ(extent().width(), 400);
}

TEST_F(ScrollListTest, AnAppendedItemStaysInItsOwnSection) {
    sections({1, 0, 1});
    // Positions are index first, then section. Section 2 was empty and starts again at index 1.
    list->addItemToList({2, 1}, item("a"));
    list->addItemToList({1, 2}, item("b"));
    // An offset of 2 precedes an item but not a header: header 0 to 20, items 22 to 62 and 64 to
    // 104, then the next header from 104 to 124, centred at 114.
    EXPECT_THAT(layout(), ElementsAre(Pair(1, 42), Pair(2, 84), Pair(1, 146), Pair(1, 208)));
    const double origin = list->itemsGroup().y();
    EXPECT_NEAR(host.findText("S2").at(0).bounds.center().y - origin, 114, 1e-6);
    EXPECT_NEAR(host.findText("S3").at(0).bounds.center().y - origin, 176, 1e-6);
}

TEST_F(ScrollListTest, OverlappingRemovalsCloseTheirGapsOnceEach) {
    row({.numItems = 5, .initialFocus = 2, .disableLazy = true});
    // These removals overlap in time. Index 9 does not exist and is ignored, and two of the five
    // items go in the end. A gap closed twice would leave the rest less than 100 apart.
    list->removeItemFromList({2}, true);
    list->removeItemFromList({2}, true);
    list->removeItemFromList({9});
    host.wait(100ms);
    list->removeItemFromList({4}, true);
    host.wait(1s);
    EXPECT_THAT(layout(), ElementsAre(Pair(1, 50), Pair(2, 150), Pair(3, 250)));
    EXPECT_THAT(heard, ElementsAre("+2", "+3"));
}

TEST_F(ScrollListTest, TheOnlyItemCanGoAndAFirstOneCome) {
    row({.numItems = 1});
    list->removeItemFromList({1});
    EXPECT_EQ(list->getFocusedItem(), nullptr);
    list->addItemToList({1}, item("new"));
    EXPECT_EQ(focusPoint(), (Point{160, 240}));
}

TEST_F(ScrollListTest, EditsOfALazyListLoseAndRepeatNoItem) {
    row({.numItems = 40});
    list->removeItemFromList({2});
    // After the removal, index 39 is the item built as 40, so requests for unbuilt items have to
    // allow for the shift. Forty requests in all show that none was made twice.
    list->focusOnItem(39);
    EXPECT_EQ(heard.back(), "+40");
    EXPECT_EQ(focusIndex(), 39);
    EXPECT_EQ(requested.size(), 40U);
}

TEST_F(ScrollListTest, IsBuiltFromAStyle) {
    constexpr TableViewStyle kStrip{.orientation = ListOrientation::Horizontal,
                                    .mask = kBarMask,
                                    .maskY = 200,
                                    .disableFocus = true,
                                    .leftBorder = 20,
                                    .rightBorder = 300};
    // The left border set on the list, 30, takes precedence over the style's 20.
    list = show(newTableView(style, {.style = kStrip, .list = numbered({.numItems = 9, .leftBorder = 30})}));
    EXPECT_EQ(extent().xMin, 30);
    EXPECT_EQ(list->mask()->position, (Point{160, 200}));
    // A style left at its defaults gives no list but a null pointer.
    EXPECT_EQ(newTableView(style, {.style = TableViewStyle{}}), nullptr);
}

TEST_F(ScrollListTest, ScrollViewsAndCellsComeFromStyles) {
    const auto view = show(newScrollView(style, {.style = ScrollViewStyle{{.scrollWidth = 900}}, .scrollHeight = 900}));
    host.drag({200, 300}, {100, 200}, 1s);
    host.wait(3s);
    // The drag goes 100 both ways, yet x stays at 0 although the content is 900 wide.
    EXPECT_EQ(view->getContentPosition().x, 0);
    EXPECT_LE(view->getContentPosition().y, -100);

    struct Cell : CellStyle {
        int height = 0;
    };
    // The empty braces initialise the `CellStyle` base and 80 the height. The lookup must return
    // the derived type whole for the height to survive.
    const Stylesheet sheet = Stylesheet().add("tall", Cell{{}, 80});
    EXPECT_EQ(getCellStyle<Cell>(style, "tall", &sheet).height, 80);
}

using ScrollListGallery = ScrollListTest;

TEST_F(ScrollListGallery, Lists) {
    sections({2, 3, 2});
    list->focusOnItem(3);
    list->setY(10);
    row({.numItems = 50, .initialFocus = 7, .xOffset = 10});
    // The row was centred at 240, so moving it by -190 puts it at y 50, where the drag below takes
    // hold. The sectioned list stays on the stage beside it.
    list->setY(-190);
    host.drag({160, 50}, {130, 50});
    host.wait(200ms);
    host.savePicture("widgets/scroll-lists");
}

}  // namespace
}  // namespace widgets
