/// What party stuff and sound upgrades share: a rate of guests, under a multiplier that temporary factors are
/// multiplied into and later divided out of, in any order.
#pragma once

#include "game/Managers/ModelsManager.hpp"

namespace game {

class Ledger;

class IncomeManager : public ModelsManager {
public:
    /// Credits the rate once, as it was last computed. Every query, purchase and factor computes it anew.
    void generateMoney();
    void updateGeneratedMoney() { rate_ = baseRate() * multiplier_; }

    void setMultiplier(double factor);
    void resetMultiplier(double factor);

    /// What one unit of the model brings, as the shop shows it.
    virtual double getGeneratedMoneyForModel(int model) const { return info(model).coinsPerSecond; }

protected:
    IncomeManager(UpgradablesManager& upgradables, Ledger& ledger, ItemType type, const ShopHeader& header)
        : ModelsManager(upgradables, type, header), ledger_(ledger) {}

    /// With the permanent factors, and without the multiplier.
    virtual double baseRate() const = 0;
    double currentRate(bool disregardMultiplier);
    double yieldOfAllUnits() const;

private:
    void onUnitsChanged() override { updateGeneratedMoney(); }

    Ledger& ledger_;
    double multiplier_ = 1;
    double rate_ = 0;
};

}  // namespace game
