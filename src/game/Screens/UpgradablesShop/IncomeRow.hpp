/// The row of a model that is bought again and again: it counts the units, tells what one brings, and goes on buying
/// while its guests button is held.
#pragma once

#include "game/Managers/IncomeManager.hpp"
#include "game/Screens/UpgradablesShop/UpgradableRow.hpp"

namespace game {

/// The model that brings the most for its price.
inline constexpr Signal<int> kUpdatedBestProduct{"UpdatedBestProduct"};

struct IncomeRowParams {
    const ShopPlan& shop;
    const IncomeManager& manager;
    int model;
    bool bestProduct;
    Size cellSize;
};

class IncomeRow : public UpgradableRow {
protected:
    IncomeRow(GameContext& game, const IncomeRowParams& params);

    const engine::Image& counter() const { return *counter_; }
    void update() override;

private:
    void addCounter();
    void addBenefit(const IncomeRowParams& params);
    void softButtonEvent(const bvkit::ButtonEvent& event);
    void onStart() override;

    Ref<engine::Image> counter_;
    Ref<engine::Text> quantityText_;
    Ref<engine::Text> revenueText_;
    Ref<engine::Image> partyGuide_;
};

}  // namespace game
