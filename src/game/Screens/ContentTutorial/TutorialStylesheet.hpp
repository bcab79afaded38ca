/// The style records of the tutorial's balloon, label and arrow.
#pragma once

#include "game/Constants.hpp"
#include "game/GeneralStylesheet.hpp"

namespace game::TutorialStylesheet {

inline constexpr std::string_view imageSheet = engine::textOf<tutorialResourcesFolder + "Tutorial-sheet.png">;

namespace text {

inline constexpr bvkit::TextStyle Balloon{kGameFont, 23, Colors::Black};
/// The outline keeps it readable over the house.
inline constexpr bvkit::TextStyle Label{
    .font = kGameFont,
    .size = 25,
    .color = Colors::Teal,
    .shadowStyle = bvkit::ShadowStyle{.color = Colors::TitleSettings},
    .shadowOffset = {{-1.5, 0}, {1.5, 0}, {0, -1.5}, {0, 2}, {-1, -1}, {1, -1}, {-1, 1.5}, {1, 1.5}}};

}  // namespace text

namespace image {

inline constexpr bvkit::ImageStyle Arrow{imageSheet, "arrow"};
inline constexpr bvkit::ImageStyle Balloon{imageSheet, "tutorial_balloon"};

}  // namespace image

namespace button {

inline constexpr bvkit::ButtonStyle Next{imageSheet, "bt_next_notpressed", "bt_next_pressed"};

}  // namespace button

}  // namespace game::TutorialStylesheet
