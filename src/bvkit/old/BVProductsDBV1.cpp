/*
 * Joins a table of products with the player's credits. Lookups pass the products held in memory to
 * the table's search, and buying only moves credits.
 */
#include "bvkit/old/BVProductsDBV1.hpp"

namespace bvkit {

BVProductsDBV1::BVProductsDBV1(BVCore& core, BVCredits& credits)
    : ProductCredits(credits), table_(core, ProductTable::Version::First) {}

void BVProductsDBV1::addNewProduct(const Product& product) {
    // A product of the same name is replaced.
    configBVProducts.insert_or_assign(product.name, StoredProduct{product});
}

std::optional<Product> BVProductsDBV1::getProduct(std::string_view name) const {
    return table_.findByName(name, configBVProducts);
}

std::optional<Product> BVProductsDBV1::getProductForId(std::string_view productId) const {
    return table_.findByProductId(productId, configBVProducts);
}

bool BVProductsDBV1::alreadyBoughtProduct(const Product& product) const {
    return !product.consumable && hasMarksOfOwnership(product);
}

bool BVProductsDBV1::canBuyProductWithCredits(const Product& product) const {
    // A consumable depends on the balance alone; anything else must also not be owned yet.
    return !alreadyBoughtProduct(product) && hasEnoughChargedCredits(product);
}

double BVProductsDBV1::purchasedCreditsOfType(const Product& product, std::string_view credit) {
    return quantityOf(product.purchaseCredits, credit).value_or(0);
}

void BVProductsDBV1::buyProduct(const Product& product, bool fromIAP) {
    // The charge comes first, so if it throws, nothing is granted. A purchase paid in the store
    // skips it.
    if (!fromIAP) chargeCreditsForProduct(product);
    purchaseCreditsForProduct(product);
}

}  // namespace bvkit
