/// Something that the player can obtain, with credits or with real money: what it grants and what it costs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bvkit {

struct CreditAmount {
    CreditAmount(std::string_view credit, double amount) : name(credit), quantity(amount) {}

    std::string name;
    double quantity;

    friend bool operator==(const CreditAmount&, const CreditAmount&) = default;
};

using CreditList = std::vector<CreditAmount>;

/// The quantity of the first entry of that credit.
std::optional<double> quantityOf(const CreditList& list, std::string_view credit);

/// What depends on the player's balances and purchases is asked of `BVProducts`.
struct Product {
    std::string name;
    /// Granted by a purchase, and the marks of ownership.
    CreditList purchaseCredits;
    /// Granted besides; they play no part in ownership.
    CreditList extraCredits;
    /// Absent: not sold for credits. Empty: free.
    std::optional<CreditList> chargeCredits;
    bool consumable = false;
    /// The identifier in the store, for a product that is sold there.
    std::optional<std::string> productId;
    /// No analytics hit for a purchase with credits.
    bool disableAnalytics = false;
    /// A non-consumable that was bought before is not granted again by the store.
    bool limitRestore = false;

    bool productIsIAP() const { return productId.has_value(); }
    bool productIsCreditPurchaseable() const { return chargeCredits.has_value(); }
    std::optional<double> quantityChargeCredit(std::string_view credit) const;
    double chargedCreditsOfType(std::string_view credit) const { return quantityChargeCredit(credit).value_or(0); }
    /// Among the purchase credits, else among the extra credits, else 0.
    double purchasedCreditsOfType(std::string_view credit) const;
};

}  // namespace bvkit
