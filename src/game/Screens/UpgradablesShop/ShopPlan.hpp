/// What tells one shop of upgradables from another.
#pragma once

#include <string_view>

#include "game/Screens/MenuFrame/MenuScreen.hpp"

namespace game {

struct ShopPlan {
    MenuPlan menu;
    ItemType type;
    /// Hands the screen to the tutorial, which draws into it.
    Signal<engine::Group*> opened;
    /// The setting that a purchase turns on, to end the shop's lesson; empty for none.
    std::string_view lessonKey;
    std::string_view iconSheet;
    /// Goes before the model's name in the analytics hit of a purchase.
    std::string_view hitLabel;
    /// What stands under a unit's yield; empty for a shop without that column.
    std::string_view benefitUnit;

    bool showsBenefit() const { return !benefitUnit.empty(); }
    /// The middles of the columns, from the middle of a row of that width.
    double priceColumn(double rowWidth) const { return rowWidth * (showsBenefit() ? 0.1 : 0.3); }
    static double benefitColumn(double rowWidth) { return rowWidth / 2 - 40; }
};

}  // namespace game
