/*
 * Holds a rate of guests, computed from the subclass's base rate and the multiplier, and credits
 * it through the ledger.
 */
#include "game/Managers/IncomeManager.hpp"

#include "game/Managers/Ledger.hpp"

namespace game {

void IncomeManager::generateMoney() {
    ledger_.earnGuests(rate_);
}

void IncomeManager::setMultiplier(double factor) {
    multiplier_ *= factor;
    updateGeneratedMoney();
}

void IncomeManager::resetMultiplier(double factor) {
    // Needs the same non-zero factor that was set: after 2 and 3 the multiplier is 6, and dividing
    // by 2 leaves 3.
    multiplier_ /= factor;
    updateGeneratedMoney();
}

double IncomeManager::currentRate(bool disregardMultiplier) {
    updateGeneratedMoney();
    return disregardMultiplier ? rate_ / multiplier_ : rate_;
}

double IncomeManager::yieldOfAllUnits() const {
    double sum = 0;
    for (int model = 1; model <= getNumModels(); ++model) {
        if (quantity(model) > 0) sum += quantity(model) * getGeneratedMoneyForModel(model);
    }
    return sum;
}

}  // namespace game
