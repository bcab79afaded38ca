/*
 * Checks the widgets that the style factory loaded as "bvkit.BVStyle-v1" builds, by measuring
 * their bounds, callbacks and errors. The fixture hands the factory a default stylesheet, and the
 * tests pass style records of their own or fall back on that sheet. Where touch or time matters,
 * the widget is first put on the stage with show, and the host's pointer and clock then drive it.
 * The last test saves a picture and states no expectation.
 */
#include "../BVWidget/WidgetRig.hpp"
#include "bvkit/old/BVStyleV1.hpp"

namespace widgets {
namespace {

using support::IsBox;
using testing::HasSubstr;

/// 34 x 20.
constexpr ImageStyle kCounter{"assets/General/General-sheet.png", "counter"};
constexpr TextStyle kShadowed{engine::kSystemFontBold, 14, engine::kWhite, ShadowStyle{}, {1, 1}};
constexpr LevelBarStyle kBar{.background = kPill<208, 32, kPurple>, .fill = kPill<208, 32, kPink>, .mask = kBarMask};
constexpr ButtonStyleV1 kPlainButton{.width = 100, .height = 30, .defaultColor = kTeal, .overColor = kPink};

class FirstStyleFactory : public WidgetRig {
protected:
    FirstStyleFactory() {
        // The named categories hold no styles but must exist, since a builder raises an error for
        // a category missing from its sheet. Text entry 1 serves the calls that name no text
        // style.
        old.configureDefaultStyleSheet(Stylesheet{"background", "border", "header", "scrollView", "buttons", "box",
                                                  "tableView", "pageMarker", "holder", "levelBar"}
                                           .add(1, kLabel));
    }

    BVStyleV1& old = *core.loader.require<BVStyleV1>("bvkit.BVStyle-v1");
};

TEST(FirstStyleFactoryDefaults, BeginAsTheConfiguredStylesheetWhateverTheCurrentFactoryIsGiven) {
    support::TestHost host;
    BVLibrary library(host.runtime(), {.style = Stylesheet().add(1, TextStyle{.size = 11})});
    // Changing the current factory's sheet before the old factory loads is what gives the test its
    // force: a sheet copied from the current factory would yield 12, not the configured 11.
    library.style().configureDefaultStyleSheet(Stylesheet().add(1, TextStyle{.size = 12}));
    EXPECT_EQ(library.core().loader.require<BVStyleV1>("bvkit.BVStyle-v1")->newText()->fontSize(), 11);
}

TEST_F(FirstStyleFactory, NeedsEveryCategoryThatItConsultsEvenForARecord) {
    const Stylesheet given{"gradient", "box", "holder"};
    // The default sheet has no "gradient" category, so this build succeeds through the sheet
    // passed with the call.
    EXPECT_NE(old.newGradient({.style = GradientStyle{}, .styleSheet = &given}), nullptr);
    old.configureDefaultStyleSheet(Stylesheet{});
    // The last two cases fail on a part, not on the widget itself: `given` has "box" and "holder",
    // but a box also consults "background" and a labelled holder "text".
    const std::pair<std::string, Callback> cases[] = {
        {"gradient", [&] { old.newGradient({.style = GradientStyle{}}); }},
        {"parallax", [&] { old.newParallax({.style = ParallaxStyle{}}); }},
        {"cell", [&] { old.getCellStyle<CellStyle>(CellStyle{}); }},
        {"background", [&] { old.newBox({.style = BoxStyle{BackgroundStyle{}}, .styleSheet = &given}); }},
        {"text", [&] {
             old.newHolder({.style = HolderStyle{kCounter, kLabel}, .styleSheet = &given});
         }}};
    for (const auto& [category, build] : cases) {
        EXPECT_THAT(errorOf(build), HasSubstr("has the value nil in the field \"" + category + "\", expected a table"));
    }
}

TEST_F(FirstStyleFactory, AlignsOnlyATextWithoutAShadow) {
    // A text 200 wide and centred on its anchor spans -100 to 100. Right-aligned ink starts beyond
    // 70, while the shadowed text ignores the alignment and starts near -100. The anchorX of 0
    // changes neither.
    const auto inkStart = [&](const TextStyle& look) {
        const auto text =
            old.newText({.style = look, .label = "Hi", .width = 200, .align = Align::Right, .anchorX = 0});
        EXPECT_EQ(text->anchor(), (Point{0.5, 0.5}));
        return text->inkBounds().xMin;
    };
    EXPECT_GT(inkStart(kLabel), 70);
    EXPECT_LT(inkStart(kShadowed), -90);
    EXPECT_EQ(old.newUpdatableText({.shadowStyle = 1})->textShadows().size(), 1U);
}

TEST_F(FirstStyleFactory, NeitherTurnsNorMirrorsTilesAndTilesByCountAtTheirOwnSize) {
    ImageStyle turned = kCounter;
    turned.rotation = 90;
    // Two tiles of 34 x 20 make 68 x 20, so -34 to 34 by -10 to 10. Turned tiles would make 40 x
    // 34, and a mirrored last tile would have an xScale of -1.
    const auto line = old.newTiledImage({.image = turned, .horizontalTiles = 2, .mirrorHorizontally = true});
    EXPECT_THAT(line->contentBounds(), IsBox(-34, -10, 34, 10));
    EXPECT_EQ(line->images().back()->xScale(), 1);
}

TEST_F(FirstStyleFactory, PlacesRectanglesByTheirCornerAndPanelsByTheirCentreOrOrigin) {
    EXPECT_THAT(old.newBackground({BackgroundStyle{.color = kPink}, 40, 20})->contentBounds(), IsBox(0, 0, 40, 20));
    EXPECT_EQ(old.newBackground({BackgroundStyle{.color = kPink, .fullScreen = true}}), nullptr);

    // The corner piece juts out 10 to the left, so the border covers -110 to 100. Its 210 units
    // are then centred again, which gives -105 to 105.
    const BorderStyle jutting{.topLeftCorner = BorderPiece{.image = kCounter, .insetLeft = -10}};
    const auto box =
        old.newBox({BoxStyle{.color = kPink, .inset = {10, 5, 30, 15}, .border = jutting}, 0, 0, 200, 100});
    // The insets run left, top, right, bottom: -100 + 10, -50 + 5, 100 - 30 and 50 - 15.
    EXPECT_THAT(box->background->contentBounds(), IsBox(-90, -45, 70, 35));
    EXPECT_THAT(box->border->contentBounds(), IsBox(-105, -50, 105, 50));

    const auto holder = old.newHolder(
        {HolderStyle{.image = kCounter, .text = 1, .referencePoint = ReferencePoint::CenterRight, .xOffset = -20},
         "1"});
    const auto header = old.newHeader({HeaderStyle{.image = kCounter, .text = 1, .xOffset = 5}, "1"});
    // Longer texts must not move the panels. The holder's label keeps its right edge at 320 - 20 =
    // 300 and grows to the left.
    holder->setValue("1,000,000");
    header->setText("A far longer title");
    EXPECT_EQ(holder->background->localToContent(), (Point{320, 0}));
    EXPECT_NEAR(holder->label->contentBounds().xMax, 300, 1e-6);
    EXPECT_EQ(header->background->localToContent(), (Point{160, 0}));
}

TEST_F(FirstStyleFactory, AButtonTellsOfAReleaseOutside) {
    const auto note = [&](const char* what) { return [this, what] { heard.emplace_back(what); }; };
    ButtonStyleV1 look = kPlainButton;
    look.labelReferencePoint = ReferencePoint::CenterLeft;
    const auto button = show(old.newButton({.style = look,
                                            .label = "Go",
                                            .onPress = note("press"),
                                            .onRelease = note("release"),
                                            .onReleaseOutside = note("outside")}));
    // The button's centre is at x 160, and a label placed by its left edge begins there.
    EXPECT_NEAR(button->label().contentBounds().xMin, 160, 1e-6);
    host.tap({160, 240});
    host.drag({160, 240}, {160, 400});
    // A drag that starts outside and ends on the button adds nothing to `heard`.
    host.drag({160, 400}, {160, 240});
    EXPECT_THAT(heard, ElementsAre("press", "release", "press", "outside"));
}

TEST_F(FirstStyleFactory, AButtonOfFramesHasTheirSize) {
    constexpr ButtonStyleV1 kFramed{kCounter.imageSheet, kCounter.name, "no such frame", 100, 100};
    // The initial state is an index counted from 1, so 2 picks "on". Its size is that of the 34 x
    // 20 frame, not the 100 x 100 of the style, and the unknown pressed frame does not stop the
    // build.
    const auto button = old.newStateButton(
        {.states = {{.state = "off", .style = kPlainButton}, {.state = "on", .style = kFramed}}, .initialState = 2});
    EXPECT_EQ(button->currentState(), StateKey(std::string("on")));
    EXPECT_EQ(button->currentStateButton()->size(), (Size{34, 20}));
}

TEST_F(FirstStyleFactory, AListHasOnlyTheBordersOfItsStyle) {
    const auto listWithin = [&](std::optional<double> stylesBorder) {
        return show(old.newTableView(
            {.style = TableViewStyle{.orientation = ListOrientation::Vertical, .topBorder = stylesBorder},
             .list = {.numItems = 20,
                      .itemCallback =
                          [&](int, int) {
                              return card("Row", {100, 40});
                          },
                      .disableFocus = true,
                      .topBorder = 100}}));
    };
    // A pull of 1000 goes far past the end of the list, so the first row comes to rest at the top
    // border. The list's own topBorder of 100 must have no say there.
    const auto topAfterAPull = [&](const Ref<BVScrollList>& list) {
        list->moveGroup({0, 1000});
        return list->getItems().front()->contentBounds().yMin;
    };
    EXPECT_NE(topAfterAPull(listWithin(std::nullopt)), 100);
    EXPECT_EQ(topAfterAPull(listWithin(50)), 50);
    EXPECT_EQ(old.newTableView({.style = TableViewStyle{}}), nullptr);
}

TEST_F(FirstStyleFactory, ANewLevelBarIsCentredWithoutItsLabelAndBusyForAFrame) {
    const auto bar = show(old.newLevelBar({.style = kBar, .initialPercent = 25, .xOffset = 0, .minX = -200}));
    // The bar is 208 wide, so its left edge is at 160 - 104 = 56, where the label ends. Centring
    // the bar together with its label would shift both.
    EXPECT_NEAR(bar->levelTextLabel().contentBounds().xMax, 160 - 104, 1e-6);
    EXPECT_TRUE(bar->isBusy());
    EXPECT_EQ(bar->fill().x(), -200);
    // This call comes while the bar is still busy, and neither value is lost. One frame later the
    // fill shows 25%, at -200 + 0.25 * 200 = -150; 300ms later it is about halfway to the -50 of
    // 75%.
    bar->setPercentComplete(75);
    host.step();
    EXPECT_EQ(bar->fill().x(), -150);
    host.wait(300ms);
    EXPECT_NEAR(bar->fill().x(), -100, 3);
}

using FirstStyleFactoryGallery = FirstStyleFactory;

// The alias gives this test a suite name of its own, by which a test filter can pick it out or
// leave it out.
TEST_F(FirstStyleFactoryGallery, Builders) {
    constexpr std::string_view kGame = "assets/Game/Game-sheet.png";
    constexpr BorderPiece kDot{.image = {kGame, "rhythm_green"}};
    constexpr BorderPiece kEdge{.tiled = TiledImageStyle{{kGame, "rhythm_blue"}}};
    constexpr TextStyle kInk{engine::kSystemFontBold, 14, engine::kBlack};
    const Stylesheet sky = Stylesheet().add(1, GradientStyle{kPurple, engine::kBlack});
    show(old.newGradient({.styleSheet = &sky}));
    show(old.newHeader(
        {.style =
             HeaderStyle{.tiled = TiledImageStyle{.image = kCounter, .width = 320, .tileOffsetX = -17}, .text = kInk},
         .label = "The first style factory",
         .y = 20}));
    show(old.newHolder({HolderStyle{kCounter, kInk}, "12", 280, 60}));
    show(old.newText(
        {.style = kShadowed, .label = "By its top left", .x = 20, .y = 50, .referencePoint = ReferencePoint::TopLeft}));
    show(old.newBox({BoxStyle{.color = kGlass,
                              .inset = {8, 8, 8, 8},
                              .border = BorderStyle{kEdge, kEdge, kEdge, kEdge, kDot, kDot, kDot, kDot}},
                     160, 140, 280, 110}));
    show(old.newMultilineText(
        {.label = "A box with a tiled border, and a text that wraps.", .x = 160, .y = 140, .width = 180}));
    show(old.newButton({.style = kPlainButton, .label = "Plain", .x = 85, .y = 230}));
    show(old.newButton(
        {.style = ButtonStyleV1{kPopups, "bt_smallgreen_notpressed"}, .label = "Frames", .x = 235, .y = 230}));
    show(old.newLevelBar({.style = kBar, .initialLevel = 3, .initialPercent = 60, .x = 195, .y = 290, .minX = -200}));
    show(old.newTableView({.style = TableViewStyle{.orientation = ListOrientation::Horizontal, .xOffset = 12},
                           .list = {.numItems = 9,
                                    .itemCallback = [&](int index, int) { return old.newImage(icon(index)); },
                                    .initialFocus = 3},
                           .y = 355}));
    show(old.newPageMarker(
             {.style = PageMarkerStyle{kEdge.tiled->image, kDot.image}, .pageNumber = 9, .y = 402, .xOffset = 26}))
        ->setIndex(3);
    const auto view = show(old.newScrollView({ScrollViewStyleV1{.bgColor = kGlass}, 425, 20, 280, 45}));
    view->content().insert(old.newText({.label = "A scroll view", .x = 140, .y = 22}));
    // The level bar fills over time, so the picture waits until it has come to rest.
    host.wait(1s);
    host.savePicture("styles/first-factory");
}

}  // namespace
}  // namespace widgets
