/*
 * Looks products up in a database table together with the temporary ones held in memory, which are
 * handed to the table's searches. Lookups give copies, so a purchase has to bring the new count
 * both to its source and to the caller's record.
 */
#include "bvkit/BVEconomy/BVProductsDB.hpp"

#include <algorithm>
#include <iterator>

namespace bvkit {

BVProductsDB::BVProductsDB(BVCore& core, BVCredits& credits)
    : ProductCredits(credits), table_(core, ProductTable::Version::Current) {}

std::optional<StoredProduct> BVProductsDB::getProduct(std::string_view productName) const {
    return table_.findByName(productName, temporary_);
}

std::optional<StoredProduct> BVProductsDB::getProductForId(std::string_view productId) const {
    return table_.findByProductId(productId, temporary_);
}

std::vector<std::string> BVProductsDB::getIAPProductsList() const {
    std::vector<std::string> identifiers;
    for (const auto& [name, product] : temporary_) {
        if (product.productId) identifiers.push_back(*product.productId);
    }
    std::ranges::move(table_.productIds(), std::back_inserter(identifiers));
    return identifiers;
}

bool BVProductsDB::canBuyProductWithCredits(const Product& product) const {
    return (product.consumable || !alreadyBoughtProduct(product)) && hasEnoughChargedCredits(product);
}

void BVProductsDB::buyProduct(StoredProduct& product, bool fromIAP) {
    if (!fromIAP) chargeCreditsForProduct(product);
    purchaseCreditsForProduct(product);
    // An id marks a row of the table. Otherwise the held product of that name counts: if it stands
    // at 2, both it and `product` end at 3, even when the caller's copy was older. With neither,
    // only the caller's record is raised.
    if (product.id) {
        product.purchaseCount = table_.countPurchase(*product.id);
    } else if (const auto held = temporary_.find(product.name); held != temporary_.end()) {
        product.purchaseCount = ++held->second.purchaseCount;
    } else {
        ++product.purchaseCount;
    }
}

}  // namespace bvkit
