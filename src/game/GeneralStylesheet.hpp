/// The style records that several screens share, such as `GeneralStylesheet::button::Close`.
#pragma once

#include <string_view>

#include "bvkit/BVStyle/PanelStyle.hpp"
#include "bvkit/WidgetButton/ButtonStyle.hpp"
#include "game/Colors.hpp"
#include "game/Constants.hpp"

namespace game {

/// The bitmap font of all the game's texts. It draws "©" as a guest and "Æ" as a diamond.
inline constexpr std::string_view kGameFont = "teko-big";

namespace GeneralStylesheet {

// The path is joined at compile time to "assets/General/General-sheet.png". The constant styles
// below keep views of it, so its characters have to last as long as the program does.
inline constexpr std::string_view imageSheet = engine::textOf<generalResourcesFolder + "General-sheet.png">;
// The border pieces take their frames from this sheet, while the buttons and images of this file
// use `imageSheet`. A frame's name means something only together with its sheet.
inline constexpr std::string_view tilesSheet = engine::textOf<generalResourcesFolder + "Tiles-sheet.png">;

namespace background {

// At an alpha of 0.75 a quarter of what lies beneath still shows through.
inline constexpr bvkit::BackgroundStyle DarkOverlay{.color = Colors::Black.withAlpha(0.75), .fullScreen = true};

}  // namespace background

namespace button {

using bvkit::ButtonStyle;

// The values go by position: the sheet, the frame at rest, the pressed frame. They are texts
// alike, so two that are swapped still compile and show the wrong picture.
inline constexpr ButtonStyle MoreGames{imageSheet, "bt_moregames_notpressed", "bt_moregames_pressed"};
inline constexpr ButtonStyle Close{imageSheet, "bt_close_notpressed", "bt_close_pressed"};
// A copy of the whole record, so a new picture for `Close` changes `Back` as well. To look
// different, `Back` needs a record of its own.
inline constexpr ButtonStyle Back = Close;
// On and off are two styles, each with its own resting and pressed frame, so a toggle has to
// change its style along with its state.
inline constexpr ButtonStyle InstrumentToggleOn{imageSheet, "bt_tapsound_notpressed", "bt_tapsound_pressed"};
inline constexpr ButtonStyle InstrumentToggleOff{imageSheet, "bt_tapnosound_notpressed", "bt_tapnosound_pressed"};

/// Buys with time tokens.
inline constexpr ButtonStyle BuyPC{.imageSheet = imageSheet,
                                   .defaultImage = "bt_buywhhc_notpressed",
                                   .overImage = "bt_buywhhc_pressed",
                                   .font = kGameFont,
                                   .fontSize = 18,
                                   .labelColor = {Colors::HardCurrencyButton},
                                   .labelXOffset = -8};
/// Buys with diamonds.
inline constexpr ButtonStyle BuyHC{.imageSheet = imageSheet,
                                   .defaultImage = "bt_buywhc_notpressed",
                                   .overImage = "bt_buywhc_pressed",
                                   .font = kGameFont,
                                   .fontSize = 16,
                                   .labelColor = {Colors::HardCurrencyButton},
                                   .labelScale = {.over = bvkit::LabelScale{0.91, 0.91}},
                                   .labelXOffset = -10};
/// Buys with guests.
inline constexpr ButtonStyle BuySC{.imageSheet = imageSheet,
                                   .defaultImage = "bt_buywguests_notpressed",
                                   .overImage = "bt_buywguests_pressed",
                                   .font = kGameFont,
                                   .fontSize = 18,
                                   .labelColor = {Colors::Black},
                                   .labelScale = {.over = bvkit::LabelScale{0.94, 0.94}}};

}  // namespace button

namespace border {

// The edges keep this distance from the corners, and `box::Default` insets its content by as much
// on each side. At a width of 200, 200 - 2 * 31 = 138 is left between the insets. Art of another
// thickness needs a new value here, which then reaches both.
inline constexpr double kThickness = 31;

// For the top and bottom edges: they stretch sideways, and the insets at left and right leave the
// corners' places free.
constexpr bvkit::BorderPiece across(std::string_view frame) {
    return {.image = {tilesSheet, frame}, .scaled = true, .insetLeft = kThickness, .insetRight = kThickness};
}
// For the left and right edges, where the insets are at the top and bottom instead.
constexpr bvkit::BorderPiece upright(std::string_view frame) {
    return {.image = {tilesSheet, frame}, .scaled = true, .insetTop = kThickness, .insetBottom = kThickness};
}
// Corners ask for neither scaling nor insets, since they fill the places that the edges leave
// free.
constexpr bvkit::BorderPiece corner(std::string_view frame) {
    return {.image = {tilesSheet, frame}};
}

// Designated initialisers have to follow the order in which `BorderStyle` declares its members, so
// these lines can't be rearranged freely.
inline constexpr bvkit::BorderStyle Default{.topBorder = across("border_top"),
                                            .bottomBorder = across("border_bottom"),
                                            .leftBorder = upright("border_left"),
                                            .rightBorder = upright("border_right"),
                                            .topLeftCorner = corner("corner_topleft"),
                                            .topRightCorner = corner("corner_topright"),
                                            .bottomRightCorner = corner("corner_botright"),
                                            .bottomLeftCorner = corner("corner_botleft")};

}  // namespace border

namespace box {

using border::kThickness;

// The inset equals the border's thickness, which keeps the content from lying under the frame.
inline constexpr bvkit::BoxStyle Default{
    .color = Colors::Box, .inset = {kThickness, kThickness, kThickness, kThickness}, .border = border::Default};

}  // namespace box

namespace image {

using bvkit::ImageStyle;

// These frames belong to `imageSheet`; one that moves to another sheet needs its first value
// changed too.
inline constexpr ImageStyle GuestIcon{imageSheet, "icon_guest"};
inline constexpr ImageStyle Counter{imageSheet, "counter"};
inline constexpr ImageStyle AchievementComplete{imageSheet, "icon_achievementon"};
inline constexpr ImageStyle AchievementIncomplete{imageSheet, "icon_achievementoff"};
inline constexpr ImageStyle AchievementsProgressBar{imageSheet, "progressbar_bg"};
inline constexpr ImageStyle AchievementsProgressBarRect{imageSheet, "achievements_rect"};
inline constexpr ImageStyle AchievementsCheckMark{imageSheet, "achievement_check"};
inline constexpr ImageStyle PremiumCurrencyHolder{imageSheet, "hhc_holder"};

}  // namespace image

}  // namespace GeneralStylesheet
}  // namespace game
