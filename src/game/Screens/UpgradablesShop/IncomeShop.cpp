/*
 * Looks for the model that yields the most per guest spent and announces it to the rows. The
 * search runs at the start, after each purchase and when the guide itself is bought, and does
 * nothing before the guide is owned.
 */
#include "game/Screens/UpgradablesShop/IncomeShop.hpp"

#include "game/Managers/Economy.hpp"

namespace game {

IncomeShop::IncomeShop(bvkit::BVContentStack& stack, GameContext& game, const ShopPlan& shop,
                       const IncomeManager& manager, Params params)
    : UpgradablesShop(stack, game, shop, std::move(params)), manager_(manager) {}

void IncomeShop::onStart() {
    UpgradablesShop::onStart();
    listen(bvkit::kNotificationDidBuy, [this](const bvkit::Product& product) {
        if (product.name == kProductPartyGuide) updatePartyGuide();
    });
    updatePartyGuide();
}

void IncomeShop::onBought(bool listGrew) {
    if (listGrew) list().scrollToLastRow();
    updatePartyGuide();
}

void IncomeShop::updatePartyGuide() {
    if (!game().economy.products.alreadyBoughtProduct(kProductPartyGuide)) return;
    double bestValue = 0;
    for (int model = 1; model <= list().rowCount(); ++model) {
        const double value = manager_.getGeneratedMoneyForModel(model) / manager_.price(model, Currency::Soft);
        // A yield of 30 for 200 (0.15) beats 10 for 100 (0.1). On a tie the lower model stays.
        if (value > bestValue) {
            bestValue = value;
            bestProduct_ = model;
        }
    }
    if (bestValue > 0) notify(kUpdatedBestProduct, bestProduct_);
}

}  // namespace game
