/// What a product means for the player's balances, wherever its catalogue is kept.
#pragma once

#include "bvkit/BVEconomy/Product.hpp"

namespace bvkit {

class BVCredits;

class ProductCredits {
public:
    explicit ProductCredits(BVCredits& credits) : credits_(credits) {}

    /// False for a product that is not sold for credits.
    bool hasEnoughChargedCredits(const Product& product) const;
    /// Grants the purchase credits, then the extra credits.
    void purchaseCreditsForProduct(const Product& product);
    void chargeCreditsForProduct(const Product& product);

protected:
    /// No purchase credit of the product has a balance of zero.
    bool hasMarksOfOwnership(const Product& product) const;
    bool holds(const CreditList& list) const;
    void grant(const CreditList& list);
    void take(const CreditList& list);

private:
    BVCredits& credits_;
};

}  // namespace bvkit
