/// The look of the play field, the rhythm bar and the ending.
#pragma once

#include <string_view>

#include "bvkit/BVStyle/ImageStyle.hpp"
#include "game/Constants.hpp"
#include "game/GeneralStylesheet.hpp"
#include "game/Screens/Popups/PopupsStylesheet.hpp"

namespace game::ContentGameStylesheet {

// The target and both markers are picked from this one sheet by name, so each name must match a
// frame in it.
inline constexpr std::string_view imageSheet = engine::textOf<gameResourcesFolder + "Game-sheet.png">;

namespace fill {

inline constexpr engine::Gradient Gradient{Colors::BGGradient1, Colors::BGGradient2};
// The channels run from 0 to 1: nearly full red, about half green and full blue make a bright
// pink.
inline constexpr Color Ending{0.992, 0.486, 1};

}  // namespace fill

namespace image {

// An image file of its own, so it states its size, which the frames of the sheet do not.
inline constexpr bvkit::ImageStyle Stars{
    .name = engine::textOf<gameResourcesFolder + "background_stars.png">, .width = 358, .height = 280};
inline constexpr bvkit::ImageStyle Target{imageSheet, "target"};
inline constexpr bvkit::ImageStyle BlueMarker{imageSheet, "rhythm_blue"};
inline constexpr bvkit::ImageStyle GreenMarker{imageSheet, "rhythm_green"};

}  // namespace image

namespace button {

// Takes its frames from the popups' sheet and not from the one above, so renaming them there
// affects this button too.
inline constexpr bvkit::ButtonStyle FastForward{.imageSheet = PopupsStylesheet::imageSheet,
                                                .defaultImage = "bt_smallgreen_notpressed",
                                                .overImage = "bt_smallgreen_pressed",
                                                .font = kGameFont,
                                                .fontSize = 22,
                                                .labelColor = {Colors::PopupsButton}};

}  // namespace button
}  // namespace game::ContentGameStylesheet
