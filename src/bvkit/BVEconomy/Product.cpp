/*
 * Looks up credit amounts by name in a product's lists; the first entry of a name counts.
 */
#include "bvkit/BVEconomy/Product.hpp"

#include <algorithm>

namespace bvkit {

std::optional<double> quantityOf(const CreditList& list, std::string_view credit) {
    const auto found = std::ranges::find(list, credit, &CreditAmount::name);
    return found == list.end() ? std::nullopt : std::optional(found->quantity);
}

std::optional<double> Product::quantityChargeCredit(std::string_view credit) const {
    return chargeCredits ? quantityOf(*chargeCredits, credit) : std::nullopt;
}

double Product::purchasedCreditsOfType(std::string_view credit) const {
    // The lists are not added up: 10 purchased and 5 extra give 10, and even a purchased entry of
    // 0 hides the extra one.
    return quantityOf(purchaseCredits, credit).value_or(quantityOf(extraCredits, credit).value_or(0));
}

}  // namespace bvkit
