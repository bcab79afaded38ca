/// The style records of the heads-up display and its news ticker.
#pragma once

#include "game/Constants.hpp"
#include "game/GeneralStylesheet.hpp"

namespace game::HudStylesheet {

// Joined from the resources folder at compile time, so that the records below can be constants
// that hold a view of it. Inside this namespace the bare name means this sheet; the general one
// has to be written out in full.
inline constexpr std::string_view imageSheet = engine::textOf<gameResourcesFolder + "Game-sheet.png">;

namespace button {

using bvkit::ButtonStyle;

// The frame at rest comes first and the pressed one second. Both are plain strings, so a swapped
// pair would still compile.
inline constexpr ButtonStyle Menu{imageSheet, "bt_menu_notpressed", "bt_menu_pressed"};
inline constexpr ButtonStyle HardCurrency{imageSheet, "bt_diamond_notpressed", "bt_diamond_pressed"};
inline constexpr ButtonStyle RecreateUniverse{imageSheet, "bt_timetravel_notpressed", "bt_timetravel_pressed"};

// From here to `Relics` the records bear the names of the `ShopButton` values, in the same order.
inline constexpr ButtonStyle PartyUpgradables{imageSheet, "bt_menu_partystuff_notpressed",
                                              "bt_menu_partystuff_pressed"};
inline constexpr ButtonStyle TapUpgradables{imageSheet, "bt_menu_tapupgrades_notpressed",
                                            "bt_menu_tapupgrades_pressed"};
inline constexpr ButtonStyle CapacityUpgradables{imageSheet, "bt_menu_partyvan_notpressed", "bt_menu_partyvan_pressed"};
inline constexpr ButtonStyle PowerUps{imageSheet, "bt_powerups_notpressed", "bt_powerups_pressed"};
inline constexpr ButtonStyle Achievements{imageSheet, "bt_achievements_notpressed", "bt_achievements_pressed"};
inline constexpr ButtonStyle Relics{imageSheet, "bt_relics_notpressed", "bt_relics_pressed"};

}  // namespace button

namespace image {

using bvkit::ImageStyle;

// `HudTopBar` repeats this frame across the whole width of the screen.
inline constexpr ImageStyle TopBorder{GeneralStylesheet::tilesSheet, "bg_hud_top"};
inline constexpr ImageStyle BottomBorder{GeneralStylesheet::tilesSheet, "bg_hud_bot"};
// Copied from the general styles, so that a change there reaches the icon beside the balance too.
inline constexpr ImageStyle GuestIcon = GeneralStylesheet::image::GuestIcon;
// Lies in the general sheet, unlike its neighbours, hence the qualified name.
inline constexpr ImageStyle Alert{GeneralStylesheet::imageSheet, "icon_notification"};
inline constexpr ImageStyle MoneyTextsHolder{imageSheet, "holder_moneycounter"};
// `MultiplierBadge::dress` exchanges this holder and the special one together with the two
// multiplier text styles, so the four belong together.
inline constexpr ImageStyle MultiplierHolder{imageSheet, "multiplier_normal_bg"};
inline constexpr ImageStyle MultiplierHolderSpecial{imageSheet, "multiplier_max_bg"};
inline constexpr ImageStyle Diamond{imageSheet, "diamond"};
inline constexpr ImageStyle NewsHolderIcon{imageSheet, "bg_message_left"};

}  // namespace image

namespace text {

using bvkit::TextStyle;

// Differs from `MultiplierSpecial` in colour alone, so that the label keeps its size when the
// badge changes its look.
inline constexpr TextStyle Multiplier{kGameFont, 25, Colors::MultiplierTextGreen};
inline constexpr TextStyle MultiplierSpecial{kGameFont, 25, Colors::MultiplierTextOrange};
inline constexpr TextStyle HardCurrency{kGameFont, 25, Colors::White};
inline constexpr TextStyle Coins{kGameFont, 24, Colors::BlueDark};
// Serves the rate per tap as well as the one per second. The size is an upper bound, as
// `HudTopBar` scales down a rate that is too wide for its half of the holder.
inline constexpr TextStyle CoinsPerSecond{kGameFont, 16, Colors::BlueLight};
/// Outlined, as it rises in front of the bright house.
inline constexpr TextStyle FeedbackText{kGameFont,
                                        24,
                                        Color{1, 1, 0},
                                        bvkit::ShadowStyle{.color = Colors::PurpleCellTitle},
                                        {{-1, -1}, {1, -1}, {-1, 1.5}, {1, 1.5}}};
inline constexpr TextStyle NewsHolder{kGameFont, 18, Colors::Black};

}  // namespace text

/// Of a button that the tutorial has switched off.
inline constexpr double kDimmedAlpha = 0.5;

}  // namespace game::HudStylesheet
