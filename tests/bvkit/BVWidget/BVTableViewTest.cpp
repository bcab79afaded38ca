/*
 * Checks a table that shows many rows through a small pool of nodes. `fill` builds the rows and
 * logs released row numbers to `heard`; `highlights` finds pressed rows by looking for their image
 * among the visible nodes, so it sees the screen and not the table's own state. Offsets start at 0
 * and turn negative as the list scrolls down. Glides and springs run on simulated time, which
 * `fling` waits out.
 */
#include "WidgetRig.hpp"
#include "bvkit/BVWidget/BVTableView.hpp"

namespace widgets {
namespace {

class TableViewTest : public WidgetRig {
protected:
    void fill(int rows, TableViewOptions options = {}) {
        for (int row = 1; row <= rows; ++row) {
            options.data.push_back("Guest " + std::to_string(row));
        }
        // The comma expression logs the row and then returns true to claim the touch.
        options.onRelease = [this](const TouchEvent&, int row) { return heard.push_back(std::to_string(row)), true; };
        options.defaultImage = kBarMask;
        options.overImage = kPressed;
        options.bgWidth = 320;
        options.bgHeight = 60;
        list = host.stage().add<BVTableView>(core, options);
    }

    /// The heights of the rows that show their pressed image.
    std::vector<double> highlights() {
        std::vector<double> found;
        for (const auto& seen : host::visibleNodes(host.runtime())) {
            if (seen.image == kPressed) found.push_back(seen.bounds.center().y);
        }
        return found;
    }

    void fling(double from, double to, Milliseconds time = 100ms) {
        host.drag({160, from}, {160, to}, time);
        host.wait(2s);
    }

    static constexpr std::string_view kPressed = "assets/General/mask_life_bar.png";
    Ref<BVTableView> list;
};

TEST_F(TableViewTest, RecyclesOnePoolToTheEndAndBack) {
    fill(300);
    EXPECT_EQ(list->numRender(), 9U);
    host.drag({160, 400}, {160, 100}, 100ms);
    host.wait(2s);
    // The finger moved 300, so an offset beyond -600 means the glide added more than that again.
    EXPECT_LT(list->offset(), -600) << "it glides on";

    const std::size_t nodes = host::countNodes(host.runtime());
    for (int round = 0; round < 40; ++round) {
        fling(400, 100);
        // Recycling keeps the node count fixed. A single leaked or missing node shows in the round
        // it happens, and ASSERT stops there.
        ASSERT_EQ(host::countNodes(host.runtime()), nodes);
        ASSERT_GE(host.findText("Guest").size(), 7U);
    }
    // 300 rows of 60 are 18000 long, and scrolling stops with 412 of them still in view, at
    // -17588.
    EXPECT_EQ(list->offset(), 412 - 300 * 60);
    EXPECT_EQ(host.texts().back(), "Guest 300");

    // The second round starts at the top already and must leave the list there.
    for (int round = 0; round < 2; ++round) {
        list->scrollTo();
        host.wait(3s);
    }
    EXPECT_EQ(list->offset(), 0);
    EXPECT_EQ(host.texts().front(), "Guest 1");
}

TEST_F(TableViewTest, AShortListResistsAndSpringsBack) {
    fill(3);
    host.down({160, 140});
    host.move({160, 60});
    // The finger moved 80 and the list 40: past its limits it follows at half the distance.
    EXPECT_EQ(list->offset(), -40);
    host.up({160, 60});
    host.wait(1s);
    EXPECT_EQ(list->offset(), 0);

    list->scrollTo();
    // Cleaned up while the scroll is still under way. The wait at the end gives anything left
    // running time to show itself, and the empty list has to accept `scrollTo` too.
    list->cleanUp();
    fill(0);
    list->scrollTo();
    host.wait(1s);
    EXPECT_THAT(host.texts(), IsEmpty());
}

TEST_F(TableViewTest, ATapAfterAGlideHasNoSpeedOfItsOwn) {
    fill(300);
    fling(400, 100);
    const double rest = list->offset();
    host.down({160, 200});
    // The frame in between lets the table measure a speed. One left over from the fling would
    // start a new glide on release.
    host.step();
    host.up({160, 200});
    host.wait(1s);
    EXPECT_EQ(list->offset(), rest);
}

TEST_F(TableViewTest, APressHighlightsAndATapReports) {
    fill(20);
    host.down({160, 80});
    // The highlight is delayed: it is absent after 80 ms and present after 130 ms, so a brief
    // touch that begins a scroll does not flash a row.
    host.wait(80ms);
    EXPECT_THAT(highlights(), IsEmpty());
    host.wait(50ms);
    EXPECT_THAT(highlights(), ElementsAre(80));
    host.up({160, 80});
    EXPECT_THAT(highlights(), IsEmpty());

    // From here a tapped row keeps its highlight after release. Row images are centred at 20 + 60
    // * (row - 1), so y 200 is row 4.
    list->enableSelected();
    host.tap({160, 200});
    EXPECT_THAT(highlights(), ElementsAre(200));
    // Ten units already count as scrolling, so no third row is reported.
    fling(140, 130);
    EXPECT_THAT(heard, ElementsAre("2", "4"));
}

TEST_F(TableViewTest, ACategoryHeaderStaysAtTheTopUntilTheNextPushesItOut) {
    // "Even" is named in the order and comes first; "Odd" is not and follows.
    fill(40, {.cat = [](int row) { return row % 2 == 0 ? "Even" : "Odd"; }, .order = {"Even"}});
    EXPECT_EQ(host.texts().front(), "Guest 2");
    const auto headerY = [&](const char* name) { return host.findText(name).at(0).bounds.center().y; };
    host.down({160, 300});
    host.move({160, 0});
    EXPECT_NEAR(headerY("Even"), 32, 1e-6);
    // The finger is now 1210 above its start. A header of 24 and twenty rows of 60 put "Odd" 1224
    // below "Even", so it arrives at 32 + 1224 - 1210 = 46 and pushes "Even" up to 46 - 24 = 22.
    host.move({160, -910});
    EXPECT_NEAR(headerY("Even"), 22, 1e-6);
    EXPECT_NEAR(headerY("Odd"), 46, 1e-6);
}

using TableViewGallery = TableViewTest;

TEST_F(TableViewGallery, Rows) {
    const auto guest = [&](const std::string& name, int row) {
        const auto content = card(name, {300, 54});
        content->insert(style.newImage(icon(row), {-118, 0}))->setScale(0.85);
        content->setPosition({160, 30});
        return content;
    };
    TableViewOptions options{.callback = guest, .top = 0, .bottom = 0};
    // Integer division groups rows by five: rows 1 to 5 give floor 1, and row 6 gives 10 / 5 = 2.
    options.cat = [](int row) { return "Floor " + std::to_string((row + 4) / 5); };
    for (int row = 1; row <= 500; ++row) {
        options.data.push_back("Guest " + std::to_string(row));
    }
    list = host.stage().add<BVTableView>(core, options);
    fling(400, 100);
    host.savePicture("widgets/table-view");
}

}  // namespace
}  // namespace widgets
