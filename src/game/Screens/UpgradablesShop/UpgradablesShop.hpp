/// What the three shops of upgradables share: a list of the owned models and the next one, which grows with each
/// model that is bought, and the signals by which the tutorial follows the player.
#pragma once

#include "game/Managers/ModelsManager.hpp"
#include "game/Screens/MenuFrame/MenuScreen.hpp"
#include "game/Screens/UpgradablesShop/ShopPlan.hpp"

namespace game {

class UpgradablesShop : public MenuScreen {
protected:
    /// `shop` must outlive the screen.
    UpgradablesShop(bvkit::BVContentStack& stack, GameContext& game, const ShopPlan& shop, Params params);

    const ShopPlan& shop() const { return shop_; }

    virtual Ref<engine::Node> newRow(int model, Size size) = 0;
    /// After a purchase of the shop's own kind, when the list has grown if it had to.
    virtual void onBought(bool listGrew) = 0;

    void onStart() override;

private:
    void addColumnBar();
    /// Gives whether any row was missing.
    bool addMissingRows();
    void boughtItemListener(const BoughtItemInfo& item);

    void onOpening() override { notify(shop_.opened, this); }
    void closeButtonEvent() override;

    const ShopPlan& shop_;
    const ModelsManager& manager_;
};

}  // namespace game
