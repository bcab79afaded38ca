/// The look of the settings screen and of its login box.
#pragma once

#include "bvkit/BVStyle/TextStyle.hpp"
#include "game/Constants.hpp"
#include "game/GeneralStylesheet.hpp"

namespace game::ContentSettingsStylesheet {

// The screen's icons, its checkboxes and the white buttons are all cut from this one sheet.
inline constexpr std::string_view imageSheet =
    engine::textOf<settingsContentResourcesFolder + "ContentSettings-sheet.png">;

inline constexpr bvkit::TextStyle SwitchLabel{kGameFont, 20, Colors::White};
inline constexpr bvkit::TextStyle UserName{kGameFont, 18, Colors::White};

inline constexpr bvkit::ButtonStyle White{.imageSheet = imageSheet,
                                          .defaultImage = "bt_white_notpressed",
                                          .overImage = "bt_white_pressed",
                                          .font = kGameFont,
                                          .fontSize = 19,
                                          .labelColor = {Colors::SettingsWhiteButton}};
// The two checkbox styles use the same pair of images in opposite order. A box that is on rests on
// the pressed image and has the other as its over image, so the over image is the look of the
// state that a release leads to.
inline constexpr bvkit::ButtonStyle CheckboxOn{imageSheet, "bt_checkbox_pressed", "bt_checkbox_notpressed"};
inline constexpr bvkit::ButtonStyle CheckboxOff{imageSheet, "bt_checkbox_notpressed", "bt_checkbox_pressed"};

}  // namespace game::ContentSettingsStylesheet
