/// The first products database. It has no extra credits and stores no purchases: ownership follows from the balances.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVEconomy/ProductCredits.hpp"
#include "bvkit/BVEconomy/ProductTable.hpp"

namespace bvkit {

/// Failures of the database are thrown.
class BVProductsDBV1 : private ProductCredits {
public:
    BVProductsDBV1(BVCore& core, BVCredits& credits);

    /// Looked at before the table, and never written to it.
    ProductsInMemory configBVProducts;

    /// Inserts a row for each product, without looking for existing ones.
    void createDB(const std::vector<Product>& products) { table_.insert(products); }
    void addNewProduct(const Product& product);

    std::optional<Product> getProduct(std::string_view name) const;
    std::optional<Product> getProductForId(std::string_view productId) const;
    /// Of the rows alone.
    std::vector<std::string> getIAPProductsList() const { return table_.productIds(); }

    /// Never for a consumable; otherwise while every purchase credit is non-zero.
    bool alreadyBoughtProduct(const Product& product) const;
    int getPurchaseCount(const Product& product) const { return alreadyBoughtProduct(product) ? 1 : 0; }
    bool canBuyProductWithCredits(const Product& product) const;
    using ProductCredits::hasEnoughChargedCredits;
    static double purchasedCreditsOfType(const Product& product, std::string_view credit);

    /// Charges (unless the store was paid) and grants. It checks and records nothing.
    void buyProduct(const Product& product, bool fromIAP = false);
    void purchaseCreditsForProduct(const Product& product) { grant(product.purchaseCredits); }
    using ProductCredits::chargeCreditsForProduct;

private:
    ProductTable table_;
};

}  // namespace bvkit
