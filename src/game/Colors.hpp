/// The game's palette.
#pragma once

#include "game/Vocabulary.hpp"

namespace game::Colors {

// Holds the colours as compile-time constants, so they can be used during static initialisation
// without any order of start-up. Channels run from 0 to 1 in the order red, green, blue: a byte
// value is divided by 255, so 102 becomes 0.4.
inline constexpr Color Black{0, 0, 0};
inline constexpr Color White{1, 1, 1};
// Equal to White in its first three numbers; the fourth sets it apart. Colours that give three
// numbers leave the fourth to the default of Color.
inline constexpr Color WhiteTransparent{1, 1, 1, 0.7};
inline constexpr Color Box{0.937, 0.902, 1};
inline constexpr Color MultiplierTextOrange{0.812, 0.42, 0};
inline constexpr Color MultiplierTextGreen{0.098, 0.601, 0.114};
inline constexpr Color BGGradient1{0.094, 0.169, 0.4};
inline constexpr Color BGGradient2{0.114, 0.263, 0.659};
inline constexpr Color UpgradablesTitle{0.22, 0, 0};
inline constexpr Color UpgradablesSubtitle{0, 0, 0, 0.7};
// The next three go from light to dark: blue, their strongest channel, falls from 0.894 through
// 0.718 to 0.482.
inline constexpr Color PurpleLight{0.674, 0.529, 0.894};
inline constexpr Color Purple{0.514, 0.369, 0.718};
inline constexpr Color PurpleDark{0.321, 0.216, 0.482};
inline constexpr Color PurpleRhythmBar{0.22, 0.137, 0.306};
inline constexpr Color Teal{0.529, 0.882, 0.859};
inline constexpr Color BlueDark{0.082, 0.306, 0.569};
inline constexpr Color BlueLight{0.573, 0.918, 1};
inline constexpr Color TealCellTitle{0.122, 0.031, 0.235};
inline constexpr Color TealCellDescription{0.086, 0.376, 0.467};
// The same numbers as TealCellTitle, but a separate constant: a change to one does not reach the
// other.
inline constexpr Color PurpleCellTitle{0.122, 0.031, 0.235};
inline constexpr Color PurpleCellDescription{0.271, 0.086, 0.459};
inline constexpr Color HardCurrencyButton{0.208, 0.071, 0};
inline constexpr Color FreeOfferButton{0.369, 0.082, 0};
inline constexpr Color MoneyButton{0.075, 0.133, 0};
inline constexpr Color PowerupActive{0.208, 0.004, 0};
inline constexpr Color TitleSettings{0.09, 0, 0.2};
inline constexpr Color SettingsWhiteButton{0.184, 0.031, 0.169};
inline constexpr Color SettingsGreenButton{0.094, 0.173, 0.031};
inline constexpr Color PopupsHeader{0.208, 0.024, 0};
inline constexpr Color PopupsDescription{0.31, 0.173, 0.459};
inline constexpr Color PopupsSpecialDescription{0.616, 0.133, 0.631};
inline constexpr Color PopupsButton{0.141, 0.243, 0.059};
inline constexpr Color ShopTitle{0.161, 0.2, 0};
inline constexpr Color ShopSubtitle{0.259, 0.369, 0.012};
inline constexpr Color AchievementsTitle{0.208, 0, 0.204};
inline constexpr Color AchievementsSubtitle{0.322, 0.008, 0.373};

}  // namespace game::Colors
