/// The style records of the popups.
#pragma once

#include "game/Constants.hpp"
#include "game/GeneralStylesheet.hpp"

namespace game::PopupsStylesheet {

// `PopupFrame::addIcon`, the header and the labelled buttons all take their frames from this
// sheet, so a frame name given to any of them must exist in it.
inline constexpr std::string_view imageSheet = engine::textOf<popupsResourcesFolder + "Popups-sheet.png">;

namespace text {

using bvkit::TextStyle;

inline constexpr TextStyle BoxHolder{kGameFont, 20, Colors::PopupsHeader};
inline constexpr TextStyle Description{kGameFont, 20, Colors::PopupsDescription};
inline constexpr TextStyle DescriptionBig{kGameFont, 22, Colors::PopupsDescription};
inline constexpr TextStyle DescriptionSmall{kGameFont, 18, Colors::PopupsDescription};
// Shares its colour with `Reward`, which ties the small explanation to the large number above it
// in the time travel popup.
inline constexpr TextStyle DescriptionTiny{kGameFont, 16, Colors::PopupsSpecialDescription};
inline constexpr TextStyle Amount{kGameFont, 27, Colors::PopupsDescription};
inline constexpr TextStyle Reward{kGameFont, 38, Colors::PopupsSpecialDescription};

}  // namespace text

namespace holder {

// The frame places this at `top()`, so the header sits on the box's upper edge, not inside it.
inline constexpr bvkit::HolderStyle Box{.image = {imageSheet, "popup_header"}, .text = text::BoxHolder, .yOffset = 6};

}  // namespace holder

namespace button {

// Leaves only the two images to choose. The style keeps views of the names, not copies, so they
// must be literals or other text that lives as long as the style.
constexpr bvkit::ButtonStyle labelled(std::string_view defaultImage, std::string_view overImage) {
    return {.imageSheet = imageSheet,
            .defaultImage = defaultImage,
            .overImage = overImage,
            .font = kGameFont,
            .fontSize = 26,
            .labelColor = {Colors::PopupsButton}};
}

inline constexpr bvkit::ButtonStyle Green = labelled("bt_smallgreen_notpressed", "bt_smallgreen_pressed");
inline constexpr bvkit::ButtonStyle Red = labelled("bt_smallred_notpressed", "bt_smallred_pressed");

}  // namespace button

}  // namespace game::PopupsStylesheet
