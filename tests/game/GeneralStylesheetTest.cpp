/*
 * Builds the game's styled widgets through the stylesheet and lays them out on a screen. The
 * gallery tests place samples with put, which also writes the captions, and finish by saving a
 * picture under styles/; the exact checks are on the overlay of a wide screen and on the
 * background size of a box. Host, style and core come from the base class, and positions are
 * points on a content area of 320 x 480.
 */
#include "game/GeneralStylesheet.hpp"
#include "game/Screens/Popups/PopupsStylesheet.hpp"
#include "support/PresentationTest.hpp"

namespace game {
namespace {

using namespace bvkit;
using namespace GeneralStylesheet;

class OnAWideScreen : public support::PresentationTest {
protected:
    // At 768 x 1024 pixels the height sets the scale, 1024 / 480, which makes the screen 360
    // points wide.
    OnAWideScreen() : PresentationTest({.pixels = {768, 1024}}) {}
};

TEST_F(OnAWideScreen, TheOverlayCoversTheBandsBesideTheContent) {
    const auto overlay = style.newBackground({.style = background::DarkOverlay});
    overlay->setPosition(core.screen.center());
    // 360 points against 320 of content leave a band of 20 on either side, hence -20 to 340. An
    // overlay sized to the content would leave both bands bright.
    EXPECT_THAT(overlay->contentBounds(), support::IsBox(-20, 0, 340, 480));
}

class StylesGallery : public support::PresentationTest {
protected:
    static constexpr TextStyle kPlain{kGameFont, 22, Colors::White};
    // Names a colour and nothing else; font and size are left to the text that casts the shadow.
    static constexpr TextStyle kShade{.color = Colors::PurpleRhythmBar};
    static constexpr TextStyle kCaption{.size = 8, .color = Colors::WhiteTransparent};

    StylesGallery() {
        // Shown first, so that everything a test puts on the screen later lies in front of it.
        put(style.newGradient({.style = GradientStyle{Colors::Purple, Colors::BGGradient1}}), core.screen.center());
    }

    void put(const Ref<engine::Node>& node, Point position, const std::string& caption = {}) {
        // The position is set before the bounds are read, because the caption hangs below the
        // place where the node ends up.
        show(node)->setPosition(position);
        if (caption.empty()) return;
        const double below = node->contentBounds().yMax + 2;
        // An anchorY of 0 makes y the caption's top edge, so tall and short nodes get the same gap
        // of 2.
        show(style.newText({.style = kCaption, .label = caption, .x = position.x, .y = below, .anchorY = 0}));
    }
};

TEST_F(StylesGallery, Texts) {
    const std::string story = "The party has outgrown the house, the street and most of the town.";
    put(style.newText({.style = kPlain, .label = "1,250 © and 40 Æ"}), {160, 25}, "bitmap font");
    put(style.newText({.style = TextStyle{"helvetica", 16}, .label = "Good evening!"}), {160, 70}, "system font");
    put(style.newText({.style = kPlain, .label = "SHADOW", .shadowStyle = kShade, .shadowOffset = {2, 2}}), {80, 115},
        "one offset");
    // Four copies shifted along the diagonals surround the letters and read as an outline, where a
    // single offset gives a drop shadow.
    put(style.newText({.style = kPlain,
                       .label = "OUTLINE",
                       .shadowStyle = TextStyle{.color = Colors::MultiplierTextOrange},
                       .shadowOffset = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}}),
        {240, 115}, "four offsets");
    put(style.newAlignedText({.style = kPlain, .label = story, .width = 260}), {160, 175}, "in a box");
    put(style.newMultilineText({.style = kPlain, .label = story, .width = 260, .align = Align::Center}), {160, 245},
        "centred");
    put(style.newLineSpacedText({.style = kPlain, .label = "Lines\nset\nclose"}, 16), {80, 335}, "line spacing");
    const auto counter = style.newUpdatableText({.style = kPlain}, {.stringFormat = "%d ©"});
    put(counter, {240, 335}, "counting");
    counter->setValue(5000, 1s);
    // Half of the counter's one second: the picture catches it on its way to 5000, not at the end.
    host.wait(500ms);
    host.savePicture("styles/texts");
}

TEST_F(StylesGallery, Images) {
    double left = 12;
    for (const ImageStyle& icon :
         {image::GuestIcon, image::Counter, image::AchievementComplete, image::AchievementIncomplete,
          image::AchievementsProgressBar, image::AchievementsProgressBarRect, image::AchievementsCheckMark}) {
        // The size is asked for before the image exists, as put takes a centre. An icon 20 wide
        // that starts at 12 is centred at 22, and the next one starts at 43.
        const double width = style.getImageSize(icon)->width;
        put(style.newImage(icon), {left + width / 2, 35});
        left += width + 11;
    }
    put(style.newImage(image::PremiumCurrencyHolder), {60, 100}, "frame");
    put(style.newImage({.name = "Icon.png", .width = 48, .height = 48}), {150, 100}, "file");
    put(style.newImage({.imageSheet = imageSheet, .name = "icon_guest", .color = Colors::Teal, .rotation = 30}),
        {215, 100}, "tinted, turned");
    put(style.newStateImage<bool>({imageSheet, {{true, "bt_tapsound_notpressed"}}}), {280, 100}, "state");
    // A width with one vertical tile gives a single row that is repeated across the screen; the
    // block below gives tile counts for both directions instead.
    put(style.newTiledImage({.image = {tilesSheet, "bg_hud_top"}, .width = 320, .verticalTiles = 1}), {160, 175},
        "row");
    put(style.newTiledImage({.image = {imageSheet, "like_balloon"},
                             .horizontalTiles = 4,
                             .verticalTiles = 4,
                             .mirrorHorizontally = true,
                             .mirrorVertically = true}),
        {80, 280}, "mirrored block");
    put(style.newGradient({.width = 100, .height = 96}), {240, 280}, "default gradient");
    put(style.newTiledSprite({.imageSheet = imageSheet, .sequenceData = {{"on", {"icon_guest"}}}, .width = 256}),
        {160, 380}, "sprites");
    host.savePicture("styles/images");
}

TEST_F(StylesGallery, Buttons) {
    const auto piece = [](std::string_view frame) { return NineSlice::Piece{frame}; };
    // The pieces run row by row from the top left. The middle one reuses the left border's frame.
    const NineSlice frame{piece("corner_topleft"), piece("border_top"),    piece("corner_topright"),
                          piece("border_left"),    piece("border_left"),   piece("border_right"),
                          piece("corner_botleft"), piece("border_bottom"), piece("corner_botright")};
    // Everything but the shape is held constant, so differences between the four samples come from
    // the shape alone.
    const auto shape = [](ButtonShape kind) {
        return ButtonStyle{.width = 60,
                           .height = 30,
                           .emboss = true,
                           .shape = kind,
                           .radius = 18,
                           .fillColor = {{Colors::Teal, Colors::BlueDark}},
                           .strokeColor = {{Colors::White}},
                           .strokeWidth = 2};
    };
    const std::pair<ButtonStyle, std::string> buttons[] = {
        {button::BuySC, "1.5 M ©"},
        {button::Close, ""},
        {button::BuyHC, "150"},
        {button::BuyPC, "12"},
        {button::MoreGames, ""},
        {button::InstrumentToggleOn, ""},
        {button::InstrumentToggleOff, ""},
        {{.defaultFile = "bvkit/BVAssets/BVClose_button.png"}, ""},
        {{.labelColor = {Colors::White, Colors::Teal}, .textOnly = true}, "Text only"},
        {shape(ButtonShape::Rect), "Rect"},
        {shape(ButtonShape::RoundedRect), "Round"},
        {shape(ButtonShape::Circle), "Go"},
        {shape(ButtonShape::Polygon), ""},
        {{.imageSheet = tilesSheet, .nineSlice = frame, .width = 74, .height = 62, .labelColor = {Colors::Black}},
         "Nine"}};
    int index = 0;
    for (const auto& [look, label] : buttons) {
        // Two columns, filled row by row: index 3 goes to column 1, row 1, at (204, 102). The
        // fourteen entries take seven rows, the last at y = 432.
        const Point place{44.0 + 160 * (index % 2), 36.0 + 66 * (index / 2)};
        const auto pressed = style.newButton({.style = look, .label = label});
        // Sets the pressed look directly, without a touch, so that both states fit into one
        // picture side by side.
        pressed->setPressState(PressState::Over);
        put(style.newButton({.style = look, .label = label}), place);
        // The pressed copy stands 84 to the right in the left column but 76 in the right one,
        // which puts it at x = 128 or 280.
        put(pressed, place + Point{index % 2 == 0 ? 84.0 : 76.0, 0});
        ++index;
    }
    host.savePicture("styles/buttons");
}

TEST_F(StylesGallery, Panels) {
    constexpr TextStyle kTitle{kGameFont, 20, Colors::PopupsHeader};
    put(style.newHeader(
            {.style = HeaderStyle{.image = {imageSheet, "shop_header"}, .text = kTitle}, .label = "HEADER"}),
        {160, 29});
    put(style.newHeader({.style = HeaderStyle{.tiled = TiledImageStyle{{tilesSheet, "bg_hud_bot"}}, .text = kPlain},
                         .label = "TILED HEADER",
                         .width = 320}),
        {160, 85});
    const auto panel = style.newBox({.style = box::Default, .width = 300, .height = 200});
    // The box's own frame takes 62 off both dimensions of the 300 x 200 asked for.
    EXPECT_EQ(panel->background->size(), (Size{238, 138}));
    put(panel, {160, 245}, "box and holder");
    const HolderStyle plate{.image = {PopupsStylesheet::imageSheet, "popup_header"}, .text = kTitle, .yOffset = 6};
    // y = 145 is the top edge of the panel, 245 - 100, so the holder sits across it. It is put
    // after the panel in order to lie in front.
    put(style.newHolder({.style = plate, .label = "HOLDER"}), {160, 145});
    put(style.newBorder({.style = border::Default, .width = 140, .height = 90}), {85, 412}, "border");
    const BoxStyle tiled{.background = BackgroundStyle{.tiled = TiledImageStyle{image::GuestIcon}}};
    put(style.newBox({.style = tiled, .width = 128, .height = 80}), {240, 412}, "tiled box");
    host.savePicture("styles/panels");
}

}  // namespace
}  // namespace game
