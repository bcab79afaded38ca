/*
 * Builds texts, images, tiles, borders and boxes from style records and checks what comes out:
 * sizes, bounds, frames, shown text and error messages. A style is given directly, as a function,
 * or as an ID looked up in a stylesheet, which is itself a default, a pointer or a module name.
 * Most expected numbers follow from one sheet frame and the requested sizes, and time moves only
 * when a test steps the host or waits on it.
 */
#include <fstream>

#include "bvkit/BVCore/NumberFormat.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "support/PresentationTest.hpp"

namespace bvkit {
namespace {

using support::IsBox;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::string_view kSheet = "assets/General/General-sheet.png";
constexpr TextStyle kRed{"teko-big", 20, {1, 0, 0}};
// Sets only a colour. As a shadow style it takes the font size from the text it shades, which the
// shadow test checks.
constexpr TextStyle kShade{.color = engine::kBlack};
/// 34 x 20.
constexpr ImageStyle kTile{kSheet, "counter"};

using Styles = support::PresentationTest;

TEST_F(Styles, ComeAsRecordsFunctionsOrIds) {
    // ID 1 is what newText looks up when no style is named, so this record serves the call without
    // options.
    style.configureDefaultStyleSheet(Stylesheet().add(1, TextStyle{.size = 11}));
    const Stylesheet given = Stylesheet().add("Title", TextStyle{.size = 12});
    core.loader.provide<Stylesheet>("Sheet", Stylesheet().add("Title", TextStyle{.size = 13}));

    EXPECT_EQ(style.newText()->fontSize(), 11);
    EXPECT_EQ(style.newText({.style = "Title", .styleSheet = &given})->fontSize(), 12);
    EXPECT_EQ(style.newText({.style = "Title", .styleSheet = "Sheet"})->fontSize(), 13);
    EXPECT_EQ(style.newText({.style = [] { return TextStyle{.size = 15}; }})->fontSize(), 15);
    // The default sheet may also be a module name; it replaces the record configured above.
    style.configureDefaultStyleSheet("Sheet");
    EXPECT_EQ(style.newText({.style = "Title"})->fontSize(), 13);
}

TEST_F(Styles, ThatCannotBeFoundAreNamedInTheError) {
    // A sheet that has only the field "box", so a text style finds no place in it, whether it is
    // passed by pointer or loaded by name.
    const Stylesheet boxes{"box"};
    core.loader.provide<Stylesheet>("Boxes", boxes);
    const std::pair<TextOptions, std::string> cases[] = {
        {{}, "ERROR : BVStyle : newText - Style ID 1 gave rise to non-table style nil"},
        {{.style = Style<TextStyle>()}, "newText - Trying to apply a style with ID nil"},
        {{.style = kRed, .styleSheet = &boxes}, R"(has no field "text")"},
        {{.style = kRed, .styleSheet = "Boxes"}, R"(loaded from module "Boxes" has no field "text")"},
        {{.styleSheet = "Gone"}, R"(getStyleSheet - module path "Gone" returned nil instead of a table)"}};
    for (const auto& [options, message] : cases) {
        EXPECT_THAT(errorOf([&] { style.newText(options); }), HasSubstr(message));
    }
    // A missing shadow style is not an error like the cases above: newText logs it and does not
    // return a ShadowText.
    EXPECT_EQ(std::dynamic_pointer_cast<ShadowText>(style.newText({.style = kRed, .shadowStyle = "Gone"})), nullptr);
    EXPECT_EQ(host.logged(R"(newText (shadow) - Style Id "Gone" gave rise to non-table style nil)"), 1);
}

using Texts = support::PresentationTest;

TEST_F(Texts, UseABitmapFontOnlyWhereItsFileExists) {
    EXPECT_TRUE(style.newText({.style = kRed})->font().isBitmap());
    EXPECT_FALSE(style.newText({.style = TextStyle{"helvetica"}})->font().isBitmap());
}

TEST_F(Texts, AShadowFollowsTheTextAndCountsInItsPlace) {
    // The style's own shadow offset of {1, 2} gives way to the two offsets in the options, each of
    // which makes one shadow.
    const TextStyle shadowed{"teko-big", 20, {1, 0, 0}, kShade, {1, 2}};
    const auto text =
        std::dynamic_pointer_cast<ShadowText>(style.newText({.style = shadowed,
                                                             .x = 100,
                                                             .y = 50,
                                                             .width = 60,
                                                             .height = 30,
                                                             .anchorX = 0,
                                                             .referencePoint = ReferencePoint::BottomRight,
                                                             .shadowOffset = {{3, 0}, {0, -4}}}));
    text->setText("new");
    // The shadows count in the size: 60 + 3 = 63 wide and 30 + 4 = 34 high. The bottom right
    // corner of that whole lies at (100, 50), so the left edge is 37 and the top 16.
    EXPECT_THAT(text->contentBounds(), IsBox(37, 16, 100, 50));
    ASSERT_EQ(text->textShadows().size(), 2);
    for (const auto& copy : text->textShadows()) {
        EXPECT_EQ(copy->text(), "new");
        EXPECT_EQ(copy->fillColor(), engine::kBlack);
        EXPECT_EQ(copy->fontSize(), 20);
    }
    EXPECT_EQ(text->fillColor(), kRed.color);
}

TEST_F(Texts, CountToTheirTargetInSteps) {
    // Notes the text right after setValue, since the first step of a count shows at once, and then
    // each change over ten host steps.
    const auto shownWhileCounting = [&](Milliseconds time, Milliseconds tick) {
        const auto text = style.newUpdatableText({.style = kRed});
        text->setValue(10, time, tick);
        std::vector<std::string> shown{text->text()};
        for (int step = 0; step < 10; ++step) {
            host.step();
            if (text->text() != shown.back()) shown.push_back(text->text());
        }
        return shown;
    };
    // 20 of 50 ms is 4 of 10, then 8, and the last step stops at the target instead of reaching
    // 12.
    EXPECT_THAT(shownWhileCounting(50ms, 20ms), ElementsAre("4", "8", "10"));
    // A third of 10 is 3.33 and two thirds 6.67; the shown number is cut, not rounded.
    EXPECT_THAT(shownWhileCounting(60ms, 20ms), ElementsAre("3", "6", "10"));
    // With no time, no tick, or a tick longer than the time, the target shows at once.
    EXPECT_THAT(shownWhileCounting(0ms, 20ms), ElementsAre("10"));
    EXPECT_THAT(shownWhileCounting(60ms, 0ms), ElementsAre("10"));
    EXPECT_THAT(shownWhileCounting(5ms, 20ms), ElementsAre("10"));
}

TEST_F(Texts, ACountCanBePausedOrReplacedAndOutlastsRemoval) {
    auto text = show(style.newUpdatableText({.style = kRed}, {.value = 7, .stringFormat = "x%d"}));
    EXPECT_EQ(text->text(), "x7");
    // The count covers 1000 in 50 ticks, so the first one adds 20 to the 7. Its callback must not
    // run, because the count is paused and then replaced.
    text->setValue(1007, 1s, 20ms, [] { ADD_FAILURE() << "it was replaced"; });
    text->pause();
    host.wait(2s);
    EXPECT_EQ(text->text(), "x27");

    bool done = false;
    // The new count starts from the 27 on show, adds 2 a tick, and is not held by the earlier
    // pause.
    text->setValue(127, 1s, 20ms, [&] { done = true; });
    EXPECT_EQ(text->text(), "x29");
    // Only the running count keeps the text alive from here on. One of its 50 ticks is already
    // done, so the other 49 take 980 ms: not over at 960, over at 990. The removed text is not
    // updated meanwhile and still reads x29.
    const std::weak_ptr<UpdatableText> removed = text;
    engine::removeAndReset(text);
    host.wait(960ms);
    EXPECT_FALSE(done);
    EXPECT_EQ(removed.lock()->text(), "x29");
    host.wait(30ms);
    EXPECT_TRUE(done);
    EXPECT_TRUE(removed.expired());
}

TEST_F(Texts, SpacedLinesDropEmptyOnesAndAreReused) {
    const auto text = style.newLineSpacedText({.style = kRed, .label = "one\r\n\r\ntwo\nthree", .y = 99}, 25);
    const auto lines = text->lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1]->text(), "two");
    // A line's y counts from the group, one spacing of 25 per line; the 99 in the options does not
    // enter it.
    EXPECT_EQ(lines[1]->y(), 25);
    text->setText("only");
    // Lines no longer needed are emptied and hidden, not dropped, so the next longer text fills
    // the same objects again.
    EXPECT_TRUE(lines[2]->text().empty() && !lines[2]->isVisible());
    text->setText("a\nb\nc");
    EXPECT_EQ(text->lines(), lines);
    EXPECT_TRUE(lines[2]->isVisible());
}

TEST(NumberFormat, BearsAnyFormatAndAnyMagnitude) {
    // A negative fraction is cut to a plain 0 with no minus sign, and 1e20 is beyond a 64-bit
    // integer yet prints in full. Conversions that are not supported, such as %n, a starred width
    // or a huge one, are left in the text as they stand.
    const std::tuple<std::string_view, double, std::string_view> cases[] = {
        {"LEVEL %02d", 1, "LEVEL 01"}, {"%d", -0.9, "0"},    {"%d", 1e20, "100000000000000000000"},
        {"%.1f%%", 12.34, "12.3%"},    {"%s!", 2.5, "2.5!"}, {"%n %*d %999999d 5%", 1, "%n %*d %999999d 5%"}};
    for (const auto& [format, number, expected] : cases) {
        EXPECT_EQ(formatNumber(format, number), expected);
    }
}

using Images = support::PresentationTest;

TEST_F(Images, ComeFromAFrameOrASizedFile) {
    EXPECT_EQ(style.getImageSize(kTile), (Size{34, 20}));
    EXPECT_EQ(style.newImage({.name = "Default.png", .width = 32, .height = 48})->size(), (Size{32, 48}));
    // Without a width and height a plain file gives no image, only a log entry, so a caller has to
    // expect null here. A name that cannot be found throws instead, as below.
    EXPECT_EQ(style.newImage({.name = "Default.png"}), nullptr);
    EXPECT_EQ(host.logged(R"(could not create image "Default.png")"), 1);
    for (const ImageStyle& missing : {ImageStyle{kSheet, "gone"}, {.name = "gone", .width = 1, .height = 1}}) {
        EXPECT_EQ(errorOf([&] { style.newImage(missing); }), "ERROR : BVStyle : newImage - cant find image gone");
    }
}

// Writes a sheet with one frame, "cut", which keeps 10 x 6 of a picture that was 30 x 20 before
// trimming.
struct TrimmedSheet {
    TrimmedSheet() {
        std::filesystem::copy_file(support::resourceDirectory() / "Icon.png", folder.path() / "T-sheet.png");
        std::ofstream(folder.path() / "T-sheet.json") << R"({"sheetContentWidth":64, "sheetContentHeight":64, "frames":[
            {"name":"cut", "x":0, "y":0, "width":10, "height":6,
             "sourceX":4, "sourceY":2, "sourceWidth":30, "sourceHeight":20}]})";
    }
    support::TemporaryDirectory folder;
};

// TrimmedSheet comes first among the bases because bases are built in order: the files must exist
// before PresentationTest is given the folder. As a member, the folder would be built too late.
class TrimmedFrames : private TrimmedSheet, public support::PresentationTest {
protected:
    TrimmedFrames() : PresentationTest({.resources = folder.path()}) {}
};

TEST_F(TrimmedFrames, MeasureTheirWholePictureUnlessAskedOtherwise) {
    EXPECT_EQ(style.newImage({"T-sheet.png", "cut"})->size(), (Size{30, 20}));
    EXPECT_EQ(style.newImage({.imageSheet = "T-sheet.png", .name = "cut", .useTrimmedSize = true})->size(),
              (Size{10, 6}));
}

TEST_F(Images, TilesRunUntilBothLengthAndCountAreReached) {
    struct Case {
        TiledImageStyle tiles;
        std::size_t count;
        Size size;
    };
    // Tiles are 34 x 20. A width of 110 needs 4 of them, 136 in all, which are fitted to 110
    // unless constrainScale keeps them whole. Three tiles with gaps of 6 make 3 * 34 + 2 * 6 =
    // 114. A count of 3 wins over a width of 50 that two would fill, and 60 x 50 takes 2 columns
    // by 3 rows. With neither length nor count there are no tiles.
    const Case cases[] = {{{kTile, 110}, 4, {110, 20}},
                          {{.image = kTile, .width = 110, .constrainScale = true}, 4, {136, 20}},
                          {{.image = kTile, .horizontalTiles = 3, .tileOffsetX = 6}, 3, {114, 20}},
                          {{.image = kTile, .width = 50, .horizontalTiles = 3}, 3, {50, 20}},
                          {{.image = kTile, .width = 320, .verticalTiles = 1}, 10, {320, 20}},
                          {{.image = kTile, .height = 50}, 3, {34, 50}},
                          {{kTile, 60, 50}, 6, {60, 50}},
                          {{kTile}, 0, {}}};
    for (const auto& [tiles, count, size] : cases) {
        const auto image = style.newTiledImage(tiles);
        EXPECT_EQ(image->images().size(), count);
        // The block is centred on its own origin, so half of the size lies on each side.
        EXPECT_THAT(image->contentBounds(), IsBox(-size.width / 2, -size.height / 2, size.width / 2, size.height / 2));
    }
    // An offset of -34 cancels the tile's width: each tile would advance by 0 and the row would
    // never reach 99.
    EXPECT_THAT(errorOf([&] { style.newTiledImage({.image = kTile, .width = 99, .tileOffsetX = -34}); }),
                HasSubstr("addNewHorizontalLine - tileOffsetX + tile width is negative"));
    EXPECT_THAT(errorOf([&] { style.newTiledImage({.height = 99}); }), HasSubstr("addNewVerticalLine - invalid tile"));
}

TEST_F(Images, EverySecondTileAndRowIsMirrored) {
    const auto block = style.newTiledImage({.image = kTile,
                                            .horizontalTiles = 3,
                                            .verticalTiles = 2,
                                            .mirrorHorizontally = true,
                                            .mirrorVertically = true});
    std::vector<Point> scales;
    for (const auto& tile : block->images()) {
        scales.push_back({tile->contentTransform().a, tile->contentTransform().d});
    }
    // The tiles come row by row. The second tile of a row has its horizontal scale negated, and
    // the second row its vertical one.
    EXPECT_EQ(scales, (std::vector<Point>{{1, 1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}, {1, -1}}));
}

TEST_F(Images, TiledSpritesPlayTogetherAndStateImagesSwitch) {
    const auto strip = show(style.newTiledSprite(
        {.imageSheet = kSheet,
         .sequenceData = {{"other", {"counter"}}, {"blink", {"icon_guest", "like_balloon"}, 200ms}},
         .sequenceName = "blink",
         .width = 48}));
    strip->setPosition({100, 100});
    // Before play the strip stays on its first frame, even after 150 ms. Two frames in 200 ms last
    // 100 ms each, so 150 ms after play all three sprites show the second.
    host.wait(150ms);
    EXPECT_EQ(host.findFrame("icon_guest").size(), 3);
    strip->play();
    host.wait(150ms);
    EXPECT_EQ(host.findFrame("like_balloon").size(), 3);

    const auto icon = style.newStateImage<bool>({kSheet, {{true, "icon_achievementon"}, {false, "counter"}}, true});
    EXPECT_EQ(icon->frame()->name, "icon_achievementon");
    icon->setImageState(false);
    EXPECT_EQ(icon->frame()->name, "counter");
}

TEST_F(Images, ABackgroundIsTilesElseAPictureElseAColour) {
    BackgroundStyle look{.tiled = TiledImageStyle{kTile}, .image = kTile, .color = engine::kBlack, .width = 68};
    // Captures look by reference, so each call builds from the style as changed just before it.
    const auto build = [&](std::optional<double> height) {
        return style.newBackground({.style = look, .height = height});
    };
    EXPECT_THAT(build(40)->contentBounds(), IsBox(-34, -20, 34, 20));
    look.tiled.reset();
    // Once the tiles are gone the picture is used, and it does not take the given height of 40.
    // With constrainScale it keeps its own 20.
    EXPECT_EQ(build(40)->contentHeight(), 480);
    look.constrainScale = true;
    EXPECT_EQ(build(40)->contentHeight(), 20);
    look.image.reset();
    EXPECT_EQ(build(40)->size(), (Size{68, 40}));
    // A colour has no size of its own, so without a height there is no background.
    EXPECT_EQ(build({}), nullptr);
}

using Panels = support::PresentationTest;

TEST_F(Panels, BorderPiecesLieFlushAndStartAtTheirInsets) {
    constexpr ImageStyle kTurned{.imageSheet = kSheet, .name = "counter", .rotation = -90};
    // The border is 200 x 100 about its centre, so its edges are at -100, 100, -50 and 50. Insets
    // of 10 and 30 leave -90 to 70. The turned tile is 34 high and so starts at 50 - 34 = 16. The
    // right piece ends at 50 - 5 = 45 and starts 60 above, at -15. The corner ends at 100 - 2 = 98
    // and is 34 wide; mirroring it does not shift it.
    const std::pair<BorderStyle, Bounds> cases[] = {
        {{.topBorder = {{.image = kTile, .scaled = true, .insetLeft = 10, .insetRight = 30}}}, {-90, -50, 70, -30}},
        {{.topBorder = {{.image = kTile, .scaled = true, .insetRight = 20}}}, {-100, -50, 80, -30}},
        {{.bottomBorder = {{.image = kTurned, .scaled = true}}}, {-100, 16, 100, 50}},
        {{.bottomBorder = {{.tiled = TiledImageStyle{kTile}, .insetLeft = 44, .insetRight = 44}}}, {-56, 30, 56, 50}},
        {{.rightBorder = {{.image = kTile, .scaled = true, .height = 60, .insetBottom = 5}}}, {66, -15, 100, 45}},
        {{.topRightCorner = {{.image = kTile, .insetRight = 2, .insetTop = 3, .xScale = -1}}}, {64, -47, 98, -27}}};
    for (const auto& [look, box] : cases) {
        const auto border = style.newBorder({.style = look, .width = 200, .height = 100});
        // Each look has a single piece, so the last child is the one to measure.
        EXPECT_THAT(border->children().back()->boundsInParent(), IsBox(box.xMin, box.yMin, box.xMax, box.yMax));
        EXPECT_EQ(border->position(), core.screen.center());
    }
    EXPECT_THAT(errorOf([&] {
                    style.newBorder({.style = BorderStyle{.leftBorder = BorderPiece{{kSheet, "gone"}}}});
                }),
                HasSubstr("cant find border image\nERROR : BVStyle : newImage - cant find image gone"));
}

TEST_F(Panels, ABoxFillsItsSizeLessItsInsets) {
    const BoxStyle look{.color = engine::kWhite, .inset = {.left = 4, .top = 10, .bottom = 30}};
    const auto box = style.newBox({.style = look, .width = 100, .height = 260});
    // Half of 100 x 260 is 50 x 130. The insets move the left edge to -46, the top to -120 and the
    // bottom to 100; the right has none and stays at 50.
    EXPECT_THAT(box->background->boundsInParent(), IsBox(-46, -120, 50, 100));
    EXPECT_EQ(box->border, nullptr);
    EXPECT_THAT(errorOf([&] { style.newBox({.style = BoxStyle{}}); }), HasSubstr("neither a background nor a color"));
}

TEST_F(Panels, AHoldersLabelKeepsItsAnchor) {
    const HolderStyle look{.image = {kSheet, "shop_header"}, .text = kRed, .anchorX = 1, .xOffset = 30};
    const auto holder = style.newHolder({.style = look, .label = "1"});
    holder->setValue("1,000");
    // With anchorX 1 the label is held by its right edge, so the longer text grows to the left and
    // the edge stays 30 past the screen's right side.
    EXPECT_NEAR(holder->label->contentBounds().xMax, core.screen.screenRight + 30, 1e-9);
    EXPECT_THAT(errorOf([&] { style.newHeader(); }), HasSubstr("newHeader - Cant find header background image"));
}

}  // namespace
}  // namespace bvkit
