/// A shop of models that bring guests. For the owner of the Party Optimizer it marks the best buy.
#pragma once

#include "game/Screens/UpgradablesShop/IncomeRow.hpp"
#include "game/Screens/UpgradablesShop/UpgradablesShop.hpp"

namespace game {

class IncomeShop : public UpgradablesShop {
protected:
    IncomeShop(bvkit::BVContentStack& stack, GameContext& game, const ShopPlan& shop, const IncomeManager& manager,
               Params params);

    IncomeRowParams rowParams(int model, Size size) const {
        return {shop(), manager_, model, model == bestProduct_, size};
    }

private:
    void onStart() override;
    void onBought(bool listGrew) override;
    void updatePartyGuide();

    const IncomeManager& manager_;
    /// 0 for none.
    int bestProduct_ = 0;
};

}  // namespace game
