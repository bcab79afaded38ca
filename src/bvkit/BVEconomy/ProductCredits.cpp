/*
 * Settles a product's credit lists against the player's balances: it tests a price, takes it,
 * grants what was bought and looks for marks of ownership. Testing and taking are separate steps,
 * and taking does not look at the balance, so a caller that must not overdraw asks
 * hasEnoughChargedCredits before chargeCreditsForProduct.
 */
#include "bvkit/BVEconomy/ProductCredits.hpp"

#include <algorithm>

#include "bvkit/BVEconomy/BVCredits.hpp"

namespace bvkit {

// An empty price passes, as for a free product, because all_of holds for an empty list.
bool ProductCredits::hasEnoughChargedCredits(const Product& product) const {
    return product.chargeCredits && holds(*product.chargeCredits);
}

void ProductCredits::purchaseCreditsForProduct(const Product& product) {
    grant(product.purchaseCredits);
    grant(product.extraCredits);
}

void ProductCredits::chargeCreditsForProduct(const Product& product) {
    if (product.chargeCredits) take(*product.chargeCredits);
}

// Also true for a product without purchase credits. A negative balance counts as a mark too.
bool ProductCredits::hasMarksOfOwnership(const Product& product) const {
    return std::ranges::all_of(product.purchaseCredits,
                               [this](const CreditAmount& mark) { return credits_.getCredits(mark.name) != 0; });
}

bool ProductCredits::holds(const CreditList& list) const {
    return std::ranges::all_of(
        list, [this](const CreditAmount& amount) { return credits_.getCredits(amount.name) >= amount.quantity; });
}

void ProductCredits::grant(const CreditList& list) {
    for (const auto& [name, quantity] : list) {
        credits_.addCredits(name, quantity);
    }
}

void ProductCredits::take(const CreditList& list) {
    for (const auto& [name, quantity] : list) {
        credits_.removeCredits(name, quantity);
    }
}

}  // namespace bvkit
