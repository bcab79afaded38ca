/// The shop of party stuff, which brings guests every second.
#pragma once

#include "game/Screens/UpgradablesShop/IncomeShop.hpp"

namespace game {

class ContentPartyUpgradablesShop final : public IncomeShop {
public:
    ContentPartyUpgradablesShop(bvkit::BVContentStack& stack, GameContext& game, Params params);

private:
    Ref<engine::Node> newRow(int model, Size size) override;
};

}  // namespace game
