/// The row of one model: dark until a unit is owned, with a price in guests and one in diamonds.
#pragma once

#include "game/Managers/ModelsManager.hpp"
#include "game/Screens/MenuFrame/MenuRow.hpp"
#include "game/Screens/UpgradablesShop/ShopPlan.hpp"

namespace game {

class UpgradableRow : public MenuRow {
protected:
    /// The derived row adds the texts and the buttons.
    UpgradableRow(GameContext& game, Size size, const ShopPlan& shop, int model);

    int model() const { return model_; }
    const UpgradableInfo& info() const { return manager_.info(model_); }
    int owned() const { return manager_.quantity(model_); }
    bool isLocked() const { return owned() <= 0; }
    bool isAffordable() const;

    engine::Image& icon() const { return *icon_; }
    void addPriceButtons(bvkit::ButtonCallback onSoftEvent, bvkit::ButtonCallback onHardEvent);
    bvkit::WidgetButton& softButton() const { return *softButton_; }
    bvkit::WidgetButton& hardButton() const { return *hardButton_; }

    /// Buys one unit, if the player can pay, and announces it.
    void buy(Currency currency);
    /// Once the purchase has been announced.
    virtual void onBought(Currency /*currency*/) {}

    /// At the start, at each refresh of the HUD, and so after each purchase.
    virtual void update();
    void onStart() override;

private:
    void showAlert(bool show);

    const ShopPlan& shop_;
    ModelsManager& manager_;
    int model_;
    Ref<engine::Image> icon_;
    Ref<engine::Image> alert_;
    Ref<bvkit::WidgetButton> softButton_;
    Ref<bvkit::WidgetButton> hardButton_;
};

}  // namespace game
