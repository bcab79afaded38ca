/// The table `product` of the default database, for both versions of the products database.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVEconomy/Product.hpp"
#include "engine/core/Subscription.hpp"

namespace bvkit {

class BVCore;
class BVDB;

namespace vestra {
class PersistentClass;
}

/// A copy of a row, or a product that is only held in memory.
struct StoredProduct : Product {
    /// The key of its row, if it has one.
    std::optional<double> id;
    double purchaseCount = 0;
};

/// Products by name that are held in memory and hide the rows of the same name or store identifier.
using ProductsInMemory = std::map<std::string, StoredProduct, std::less<>>;

/// Failures of the database are thrown. It is open until the application exits.
class ProductTable {
public:
    /// The first version has neither extra credits nor purchase counts. A database holds one of the two.
    enum class Version { First, Current };

    /// Creates the table when it is missing.
    ProductTable(BVCore& core, Version version);
    ~ProductTable();

    // The first match among `inMemory`, else among the rows.
    std::optional<StoredProduct> findByName(std::string_view name, const ProductsInMemory& inMemory) const;
    std::optional<StoredProduct> findByProductId(std::string_view productId, const ProductsInMemory& inMemory) const;

    /// Of the rows that have one, in the table's order.
    std::vector<std::string> productIds() const;

    /// Adds a row for each product, whatever the table holds.
    void insert(const std::vector<Product>& products);
    /// Raises the count of a row and gives it.
    double countPurchase(double id);

private:
    std::unique_ptr<BVDB> db_;
    vestra::PersistentClass& rows_;
    engine::Subscription exit_;
};

}  // namespace bvkit
