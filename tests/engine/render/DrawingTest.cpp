/*
 * Draws small scenes and compares single pixels, which lie just inside or outside an edge so that
 * a shift of a few units shows. The fixture writes its own pictures, sheet and bitmap font to a
 * temporary folder, from which the host's assets load them. Other tests count draw calls, measure
 * text without drawing it, or check how the content is fitted to a screen. Nodes are placed by
 * their centres, which the worked positions below rely on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/Container.hpp"
#include "engine/scene/Image.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Text.hpp"
#include "support/TestHost.hpp"

namespace engine {
namespace {

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};
constexpr Pixel kOpaqueWhite{255, 255, 255, 255};

struct Sample {
    Point at;
    Color color;
};

void expectColors(support::TestHost& host, std::initializer_list<Sample> samples) {
    for (const auto& [at, color] : samples) {
        const Pixel pixel = host.pixelAt(at);
        // Three steps out of 255 leave room for rounding in blending and in the graphics driver.
        const auto near = [](double share) { return testing::DoubleNear(share * 255, 3); };
        // Multiplying by 1.0 turns the bytes into doubles, as the matchers expect.
        EXPECT_THAT((std::array<double, 3>{1.0 * pixel.r, 1.0 * pixel.g, 1.0 * pixel.b}),
                    testing::ElementsAre(near(color.r), near(color.g), near(color.b)))
            << "at " << at.x << ", " << at.y;
    }
}

/// 40 x 40, with one colour on the left and another on the right.
Bitmap halves(Pixel left, Pixel right) {
    Bitmap bitmap(40, 40, left);
    bitmap.paste(Bitmap(20, 40, right), 20, 0);
    return bitmap;
}

class DrawingTest : public testing::Test {
protected:
    DrawingTest() {
        // The right half is green at about half opacity, so whatever lies behind an image shows
        // through there.
        halves({255, 0, 0, 255}, {0, 255, 0, 128}).savePng(resources.path() / "sheet.png");
        // The second frame keeps only 10 x 10 units of a 40 x 40 picture, taken from the red half
        // of the sheet. Its place in the full picture is 30 from the left, at the top.
        replaceFile(resources.path() / "sheet.json", R"({"sheetContentWidth": 40, "sheetContentHeight": 40, "frames": [
            {"name": "whole", "x": 0, "y": 0, "width": 40, "height": 40},
            {"name": "trimmed", "x": 2, "y": 2, "width": 10, "height": 10,
             "sourceX": 30, "sourceY": 0, "sourceWidth": 40, "sourceHeight": 40}]})");
    }

    template <typename T>
    static Ref<T> at(Point position, Ref<T> node) {
        node->setPosition(position);
        return node;
    }

    Ref<Image> frame(Point position, std::string_view name = "whole") {
        return at(position, stage.add<Image>(assets.sheet("sheet.png"), name));
    }

    static Mask maskOf(Pixel left, Pixel right) { return {std::make_shared<Texture>(halves(left, right))}; }

    /// Letters of 8 x 10 that advance by 10, at size 10 with lines of 12. "A" and "V" are kerned.
    std::shared_ptr<const Font> blockFont() {
        Bitmap(16, 16, kOpaqueWhite).savePng(resources.path() / "block.png");
        std::string file = "info size=10\ncommon lineHeight=12\npage id=0 file=\"block.png\"\n";
        for (const char32_t letter : std::u32string_view(U"AV?Æ")) {
            // These lines end in a carriage return and a line feed, the others in a line feed
            // alone, so the reader has to accept both.
            file += fmt::format("char id={} x=2 y=2 width=8 height=10 xoffset=1 yoffset=1 xadvance=10 page=0\r\n",
                                static_cast<int>(letter));
        }
        // A space has no picture and advances by 5. The kerning pair is "A" and "V", drawn 2
        // closer together.
        file += "char id=32 width=0 height=0 xadvance=5 page=0\nkerning first=65 second=86 amount=-2\n";
        replaceFile(resources.path() / "block.fnt", file);
        return assets.loadBitmapFont("block.fnt");
    }

    // The folder comes first because the host is given its path, and the two references come after
    // the host they lead into.
    support::TemporaryDirectory resources;
    support::TestHost host{{.resources = resources.path()}};
    Stage& stage = host.stage();
    Assets& assets = host.runtime().assets();
};

TEST_F(DrawingTest, ShapesFillTheirOutlinesAndNoMore) {
    const auto rounded = stage.add<Rect>(Point{50, 50}, Size{60, 60}, kRed, 20);
    rounded->setStrokeWidth(4);
    rounded->setStrokeColor(kBlue);
    stage.add<Circle>(Point{150, 50}, 30, kGreen);
    const std::vector<Point> cup{{0, 0}, {20, 0}, {20, 40}, {40, 40}, {40, 0}, {60, 0}, {60, 60}, {0, 60}};
    stage.add<Polygon>(Point{250, 50}, cup, kBlue);
    stage.add<Line>(std::vector<Point>{{20, 120}, {80, 120}, {80, 180}}, 6, kGreen);

    // The left edge is at 50 - 30 = 20, and the stroke of 4 straddles it from 18 to 22. The point
    // at 22, 22 lies outside the rounded corner.
    expectColors(host, {{{50, 50}, kRed}, {{50, 19}, kBlue}, {{50, 21}, kBlue}, {{22, 22}, kBlack}});
    // The second point is within the circle's bounding square but about 32.5 from its centre,
    // beyond the radius of 30.
    expectColors(host, {{{178, 50}, kGreen}, {{173, 73}, kBlack}});
    // The middle of the polygon lies in its notch and must stay empty, so a fill of the hull would
    // fail here.
    expectColors(host, {{{230, 30}, kBlue}, {{250, 50}, kBlack}, {{270, 30}, kBlue}, {{250, 70}, kBlue}});
    expectColors(host, {{{50, 122}, kGreen}, {{82, 150}, kGreen}, {{60, 140}, kBlack}});
}

TEST_F(DrawingTest, AGradientRunsInItsDirection) {
    const auto rect = stage.add<Rect>(Point{100, 100}, Size{200, 200});
    using enum Gradient::Direction;
    for (const auto& [direction, share] : {std::pair{Down, 0.1}, {Up, 0.9}, {Right, 0.25}, {Left, 0.75}}) {
        rect->setGradient({kRed, kBlue, direction});
        // The square spans 0 to 200, so this point is a tenth of the way down and a quarter of the
        // way across. The opposite directions give the remaining shares.
        expectColors(host, {{{50, 20}, mix(kRed, kBlue, share)}});
    }
}

TEST_F(DrawingTest, EachBlendModeHeedsTheAlphaOfTheGroupsAbove) {
    stage.add<Rect>(Point{50, 50}, Size{100, 100}, Color{0.4, 0.4, 0.8});
    const auto group = stage.add<Group>();
    group->setAlpha(0.5);
    const auto top = group->add<Rect>(Point{50, 50}, Size{100, 100}, Color{1, 0, 0.6});
    // The group's alpha of 0.5 goes halfway from the backdrop to the full blend. For blue,
    // multiplying gives 0.8 * 0.6 = 0.48 and so 0.64; screening gives 0.92 and so 0.86; adding
    // gives 0.8 + 0.3, cut to 1.
    const std::pair<Blend, Color> cases[] = {{Blend::Normal, {0.7, 0.2, 0.7}},
                                             {Blend::Add, {0.9, 0.4, 1}},
                                             {Blend::Multiply, {0.4, 0.2, 0.64}},
                                             {Blend::Screen, {0.7, 0.4, 0.86}}};
    for (const auto& [blend, color] : cases) {
        top->setBlend(blend);
        expectColors(host, {{{50, 50}, color}});
    }
}

TEST_F(DrawingTest, ImagesAreTintedMirroredAndPlacedInTheirUntrimmedFrame) {
    stage.add<Rect>(Point{160, 50}, Size{320, 100}, kBlue);
    frame({50, 50})->setXScale(-1);
    frame({150, 50})->setFillColor({0.5, 1, 1});
    const auto trimmed = frame({250, 50}, "trimmed");

    // Mirroring brings the translucent green half to the left, where it mixes with the blue
    // behind. The tint halves only the red.
    expectColors(host, {{{40, 50}, {0, 0.5, 0.5}}, {{60, 50}, kRed}, {{140, 50}, {0.5, 0, 0}}});
    // The full frame starts at 230, 30, so the trimmed part covers 260 to 270 across and 30 to 40
    // down. Around it the backdrop shows, although the image still reports its full size.
    expectColors(host, {{{265, 35}, kRed}, {{255, 35}, kBlue}, {{265, 45}, kBlue}});
    EXPECT_EQ(trimmed->size(), (Size{40, 40}));
}

TEST_F(DrawingTest, NestedContainersShowOnlyWhatBothLetThroughAndClipNothingAfterThem) {
    const auto outer = at({100, 100}, stage.add<Container>(Size{100, 100}));
    outer->add<Rect>(Point{}, Size{300, 300}, kRed);
    // The inner container covers 130 to 170 across, but the outer one ends at 150. Only the part
    // up to 150 may show green.
    at({50, 0}, outer->add<Container>(Size{40, 40}))->add<Rect>(Point{}, Size{300, 300}, kGreen);
    stage.add<Rect>(Point{200, 100}, Size{20, 20}, kBlue);

    expectColors(host, {{{49, 100}, kBlack},
                        {{51, 100}, kRed},
                        {{140, 100}, kGreen},
                        {{140, 121}, kRed},
                        {{151, 100}, kBlack},
                        {{200, 100}, kBlue}});
}

TEST_F(DrawingTest, AMaskShowsItsNodeWhereItIsBrightAndMovesScalesAndTurns) {
    stage.add<Rect>(Point{100, 100}, Size{200, 200}, kBlue);
    const auto rect = stage.add<Rect>(Point{100, 100}, Size{200, 200}, kRed);
    rect->setMask(maskOf(kOpaqueWhite, {128, 128, 128, 255}));
    const Color half{0.5, 0, 0.5};
    // The mask is 40 wide and centred on the node, so it covers 80 to 120. Its grey half lets half
    // of the red through, and beyond the mask the node is hidden.
    expectColors(host, {{{90, 100}, kRed}, {{110, 100}, half}, {{70, 100}, kBlue}});

    rect->mask()->position = {50, 0};
    rect->mask()->xScale = 2;
    rect->mask()->rotation = 90;
    // The mask is now centred at 150, 100, is 80 long and stands upright, from y = 60 to 140. Its
    // left half has turned to the top.
    expectColors(host, {{{150, 65}, kRed}, {{150, 135}, half}, {{90, 100}, kBlue}});
    rect->mask()->rotation = 45;
    // The second point lies inside the bounding box of the turned mask but about 49 from its long
    // axis, more than the half width of 20.
    expectColors(host, {{{130, 80}, kRed}, {{185, 65}, kBlue}});
}

TEST_F(DrawingTest, MasksThatNestOrOverlapKeepToThemselves) {
    const Mask leftHalf = maskOf(kOpaqueWhite, {});
    const auto outer = at({50, 50}, stage.add<Group>());
    outer->setMask(leftHalf);
    const auto inner = outer->add<Rect>(Point{}, Size{40, 40}, kRed);
    inner->setMask(leftHalf);
    // The turn carries the mask along, so its open half is now the upper one. Together with the
    // group's left half, only the upper left quarter remains.
    inner->setRotation(90);

    stage.add<Rect>(Point{150, 50}, Size{40, 40}, kGreen)->setMask(leftHalf);
    // Opaque black hides as fully as transparency does, so this rectangle shows only on the right
    // and leaves the green one visible on the left.
    stage.add<Rect>(Point{150, 50}, Size{40, 40}, kBlue)->setMask(maskOf({0, 0, 0, 255}, kOpaqueWhite));
    // This node and its mask lie wholly off the screen and must not disturb the masks of the
    // others.
    stage.add<Rect>(Point{-100, 50}, Size{40, 40})->setMask(leftHalf);

    expectColors(host,
                 {{{40, 40}, kRed}, {{60, 40}, kBlack}, {{40, 60}, kBlack}, {{140, 50}, kGreen}, {{160, 50}, kBlue}});
}

TEST_F(DrawingTest, AMaskThatReachesBeyondTheScreenStillShowsItsNode) {
    const Mask whole = maskOf(kOpaqueWhite, kOpaqueWhite);
    stage.add<Rect>(Point{5, 50}, Size{40, 40}, kRed)->setMask(whole);
    // The node reaches past the right and lower borders, and so does its turned mask.
    const auto turned = stage.add<Rect>(Point{315, 475}, Size{90, 90}, kGreen);
    turned->setMask(whole);
    turned->mask()->rotation = 45;
    // The last point is inside the green square but about 28 from the mask's centre along its
    // axis, where the mask ends at 20.
    expectColors(host, {{{2, 50}, kRed}, {{20, 60}, kRed}, {{317, 477}, kGreen}, {{295, 455}, kBlack}});
}

TEST_F(DrawingTest, RowsShareBatchesButNothingIsDrawnOutOfOrder) {
    for (int row = 0; row < 9; ++row) {
        const Point center{50, 25.0 + 50 * row};
        stage.add<Rect>(center, Size{100, 44}, kBlue);
        // The additive row still fits into the same draw call as the normal ones, as the count
        // below requires.
        frame(center)->setBlend(row == 8 ? Blend::Add : Blend::Normal);
    }
    const auto hidden = stage.add<Rect>(Point{40, 25}, Size{10, 10}, kGreen);
    hidden->setVisible(false);
    // Rectangles and images alternate, but the rows do not overlap, so all rectangles may go first
    // in one call and all images in a second. The hidden node costs nothing.
    EXPECT_EQ(host.buildDrawList().drawCalls(), 2);

    hidden->setVisible(true);
    // The green rectangle covers the first row's image. It cannot join the earlier rectangles
    // without vanishing beneath that image, so it needs a third call.
    EXPECT_EQ(host.buildDrawList().drawCalls(), 3);
    expectColors(host, {{{40, 25}, kGreen}, {{40, 75}, kRed}, {{40, 425}, {1, 0, 1}}});
}

TEST_F(DrawingTest, TextIsMeasuredAtOnceAndWrapsBetweenWords) {
    const auto font = blockFont();
    // Two letters take 2 * 10, and the kerned pair 2 less. A malformed byte is as wide as one
    // letter, empty text is still one line high, and a final line break opens a new line.
    const std::tuple<const char*, double, Size> cases[] = {
        {"AA", 0, {20, 12}},     {"AV", 0, {18, 12}},       {"Æ\xff", 0, {20, 12}},
        {"", 0, {0, 12}},        {"A\nA A\n", 0, {25, 36}}, {"AA AA", 45, {45, 12}},
        {"AA AA", 44, {44, 24}}, {"AAAAA", 20, {20, 36}},   {"AA", 1, {1, 24}}};
    for (const auto& [text, width, size] : cases) {
        EXPECT_EQ(Text(font, {.text = text, .width = width}).size(), size) << text << " in " << width;
    }
    Text text(font, {.text = "A", .fontSize = 20});
    text.setText("AAA");
    // Twice the font's size doubles both measures: 3 * 20 across and 24 down.
    EXPECT_EQ(text.size(), (Size{60, 24}));
}

TEST_F(DrawingTest, TextIsTintedAlignedAndCutToItsBox) {
    const auto font = blockFont();
    // The box spans 50 to 150. A letter is 8 wide, set 1 into its advance of 10, so its middle is
    // 5 from the edge it is aligned to.
    for (const auto& [align, x] : {std::pair{Align::Left, 55.0}, {Align::Center, 100.0}, {Align::Right, 145.0}}) {
        stage.removeChildren();
        stage.add<Text>(
            font,
            TextOptions{
                .text = "A\nA", .position = {100, 50}, .width = 100, .height = 12, .align = align, .color = kGreen});
        // The second line starts at y = 56, where the box of height 12 ends, so nothing of it may
        // appear at 62.
        expectColors(host, {{{x, 50}, kGreen}, {{x + 6, 50}, kBlack}, {{x - 6, 50}, kBlack}, {{x, 62}, kBlack}});
    }
}

TEST_F(DrawingTest, TheSystemFontDrawsLettersThatItFirstMeetsInALaterFrame) {
    const auto text = stage.add<Text>(assets, TextOptions{.text = "o", .position = {100, 100}, .fontSize = 100});
    // Worked out anew at each use, because the ink changes with the text.
    const auto middle = [&] { return text->localToContent(text->inkBounds().center()); };
    // The middle of an "o" is its hole. Drawing here also makes the font hold its first letter
    // before the next one is asked for.
    expectColors(host, {{middle(), kBlack}});
    text->setText("I");
    expectColors(host, {{middle(), kWhite}, {middle() + Point{15, 0}, kBlack}});
}

TEST_F(DrawingTest, MissingAndDamagedResourcesThrowErrorsThatNameThem) {
    replaceFile(resources.path() / "damaged.png", "not a picture");
    replaceFile(resources.path() / "damaged.json", "{");
    const auto names = [](const char* text) { return testing::ThrowsMessage<Error>(testing::HasSubstr(text)); };
    EXPECT_THAT([&] { assets.image("none.png"); }, names("none.png"));
    EXPECT_THAT([&] { assets.image("damaged.png"); }, names("damaged.png"));
    // A sheet asked for by its picture also reads the JSON file of the same name, and the error
    // names that file.
    EXPECT_THAT([&] { assets.sheet("damaged.png"); }, names("damaged.json"));
    EXPECT_THAT([&] { assets.loadBitmapFont("none.fnt"); }, names("none.fnt"));
    EXPECT_THAT([&] { frame({}, "none"); }, names("none"));
}

TEST(DisplayTest, ALetterboxsMarginsAreDrawnAndTouched) {
    support::TestHost host({.pixels = {768, 1024}});
    const Bounds screen = host.runtime().display().visibleBounds();
    // 1024 / 480 gives a scale of about 2.133, and 768 pixels then show 360 units. The 40 beyond
    // the content's 320 are split between both sides.
    EXPECT_NEAR(screen.xMin, -20, 1e-9);
    EXPECT_NEAR(screen.height(), 480, 1e-9);

    const auto rect = host.stage().add<Rect>(Point{-10, 100}, Size{10, 10}, kRed);
    // The comma expression changes the colour and then returns true from the listener.
    rect->onTap.add([&](const TapEvent&) { return rect->setFillColor(kGreen), true; });
    host.tap({-10, 100});
    // The centre, 10 units from the screen's edge, falls at pixel 10 * 2.133 = 21 across and 100 *
    // 2.133 = 213 down.
    EXPECT_EQ(host.screenshot().at(21, 213), (Pixel{0, 255, 0, 255}));
}

TEST(DisplayTest, ZoomStretchFillsTheScreen) {
    const Display display({.content = {320, 568}, .scale = ScaleMode::ZoomStretch}, {640, 1420});
    EXPECT_EQ(display.visibleBounds(), (Bounds{0, 0, 320, 568}));
    // Each axis has its own scale, 2 across and 2.5 down, so nothing is cut off and no margin
    // remains.
    EXPECT_EQ(display.contentToPixels().apply(Point{320, 568}), (Point{640, 1420}));
}

TEST(DisplayTest, AnImageComesFromTheBestVariantThatExistsAtTheSameContentSize) {
    const support::TemporaryDirectory resources;
    Bitmap(10, 10, {255, 0, 0, 255}).savePng(resources.path() / "a.png");
    Bitmap(20, 20, {0, 255, 0, 255}).savePng(resources.path() / "a-ipad.png");
    // At scale 1 the plain file is used, at 1.5 the larger one. At 4 no better variant exists, so
    // the larger one serves again.
    for (const auto& [scale, color] : {std::pair{1.0, kRed}, {1.5, kGreen}, {4.0, kGreen}}) {
        support::TestHost host({.pixels = {320 * scale, 480 * scale}, .resources = resources.path()});
        // The picture of 20 pixels must still measure 10 units, or layouts would change with the
        // screen.
        EXPECT_EQ(host.stage().add<Image>(host.runtime().assets().image("a.png"))->size(), (Size{10, 10}));
        expectColors(host, {{{2, 2}, color}});
    }
}

TEST(DisplayTest, TwoHostsDrawSideBySide) {
    support::TestHost first;
    first.stage().add<Rect>(Point{}, Size{20, 20}, kRed);
    expectColors(first, {{{5, 5}, kRed}});
    {
        support::TestHost second({.pixels = {320, 480}});
        second.stage().add<Rect>(Point{}, Size{20, 20}, kGreen);
        expectColors(second, {{{5, 5}, kGreen}});
    }
    // The second host has been created, used and destroyed in between. The first must still draw
    // with its own graphics state.
    expectColors(first, {{{5, 5}, kRed}});
}

}  // namespace
}  // namespace engine
