/// The shop of sound upgrades, whose rows also switch their instruments on and off.
#pragma once

#include "game/Screens/UpgradablesShop/IncomeShop.hpp"

namespace game {

class ContentTapUpgradablesShop final : public IncomeShop {
public:
    ContentTapUpgradablesShop(bvkit::BVContentStack& stack, GameContext& game, Params params);

private:
    Ref<engine::Node> newRow(int model, Size size) override;
};

}  // namespace game
