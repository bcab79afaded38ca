/// The products, their prices and their purchase counts as rows of a database, for games that use it in place of
/// `BVProducts`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVEconomy/ProductCredits.hpp"
#include "bvkit/BVEconomy/ProductTable.hpp"

namespace bvkit {

/// Failures of the database are thrown.
class BVProductsDB : public ProductCredits {
public:
    BVProductsDB(BVCore& core, BVCredits& credits);

    /// Inserts a row for each product, without looking for existing ones.
    void createDB(const std::vector<Product>& productsTable) { table_.insert(productsTable); }
    /// A temporary product: it hides the row of its name, and it and its count last until the application ends.
    void addNewProduct(const Product& product) { temporary_.insert_or_assign(product.name, StoredProduct{product}); }

    std::optional<StoredProduct> getProduct(std::string_view productName) const;
    std::optional<StoredProduct> getProductForId(std::string_view productId) const;
    /// Those of the temporary products first.
    std::vector<std::string> getIAPProductsList() const;

    /// Every purchase credit is non-zero, so a product without any counts as owned.
    bool alreadyBoughtProduct(const Product& product) const { return hasMarksOfOwnership(product); }
    bool canBuyProductWithCredits(const Product& product) const;
    static double getPurchaseCount(const StoredProduct& product) { return product.purchaseCount; }

    /// Charges (unless the store was paid), grants, and counts both in `product` and where it came from.
    void buyProduct(StoredProduct& product, bool fromIAP = false);

private:
    ProductTable table_;
    ProductsInMemory temporary_;
};

}  // namespace bvkit
