/*
 * Keeps a catalogue of products in memory and, apart from it, a table of purchase and sale counts
 * that is stored on disk under the product names. Buying and selling move credits through the base
 * class, then raise a count and write the whole table; a refund is a sale that takes more back.
 * The two tables are not tied together, so a product outside the catalogue can still be bought and
 * counted.
 */
#include "bvkit/BVEconomy/BVProducts.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/RecordShape.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"

namespace bvkit {
namespace {

/// Far more than anyone buys; it keeps the counts, and their sums, within an `int`.
constexpr NumberRange kCounts{.highest = 1e7, .whole = true};

// The path, such as "/hat/purchaseCount", tells which value is meant. Where `numberInRange` gives
// nothing, the count starts at 0.
int countAt(BVTableToDisk& store, const std::string& product, const Json& entry, std::string_view key) {
    const auto path = fmt::format("/{}/{}", product, key);
    return static_cast<int>(
        numberInRange(store, BVProducts::kFileName, path, engine::member(entry, key), kCounts).value_or(0));
}

}  // namespace

BVProducts::BVProducts(BVCore& core, BVTableToDisk& store, BVCredits& credits,
                       const std::optional<BVProductsConfig>& catalogue)
    : ProductCredits(credits), store_(store), suspendOrExit_(core.onSuspendOrExit([this] { saveCounts(); })) {
    if (catalogue) {
        // Done before the loop, so that an empty list still makes a catalogue: lookups then give
        // null instead of throwing.
        catalogue_.emplace();
        for (const Product& product : *catalogue) {
            addNewProduct(product);
        }
    }
    const Json stored = store.readObject(kFileName);
    reportWrongTypes(store, kFileName, stored, {{"*", {{"purchaseCount", 0}, {"sellingCount", 0}}}});
    for (const auto& [name, entry] : stored.items()) {
        // Names that the catalogue lacks are kept too; otherwise the next save, which rewrites the
        // whole record, would lose their counts.
        counts_[name] = {countAt(store, name, entry, "purchaseCount"), countAt(store, name, entry, "sellingCount")};
    }
}

void BVProducts::requireCatalogue(std::string_view operation) const {
    if (!catalogue_)
        throw engine::Error(fmt::format("ERROR : BVProduct : {} - BVProductsConfig not found!", operation));
}

Product* BVProducts::getProduct(std::string_view productName) {
    requireCatalogue("getProduct");
    const auto found = catalogue_->find(productName);
    return found == catalogue_->end() ? nullptr : &found->second;
}

Product* BVProducts::getProductForId(std::string_view productId) {
    requireCatalogue("getProduct");
    for (auto& [name, product] : *catalogue_) {
        // A product without an identifier equals no text, not even an empty one. Should two share
        // an identifier, the first by name is given.
        if (product.productId == productId) return &product;
    }
    return nullptr;
}

std::vector<std::string> BVProducts::getIAPProductsList() const {
    requireCatalogue("getIAPProductsList");
    std::vector<std::string> identifiers;
    for (const auto& [name, product] : *catalogue_) {
        if (product.productId) identifiers.push_back(*product.productId);
    }
    return identifiers;
}

// Unlike the lookups, this gives false without a catalogue and does not throw.
bool BVProducts::hasNonConsumableIAP() const {
    return catalogue_ && std::ranges::any_of(*catalogue_, [](const auto& entry) {
               return entry.second.productIsIAP() && !entry.second.consumable;
           });
}

Product& BVProducts::addNewProduct(Product product) {
    if (!catalogue_) catalogue_.emplace();
    // The name is read before the move on the next line empties it. Assigning into the existing
    // entry keeps earlier pointers to it valid; they see the new contents.
    Product& entry = (*catalogue_)[product.name];
    entry = std::move(product);
    return entry;
}

bool BVProducts::alreadyBoughtProduct(const Product& product) const {
    // Without purchase credits there is no balance to tell ownership by, so the count decides, and
    // `resetPurchaseCounts` makes such a product unowned again.
    if (product.purchaseCredits.empty()) return getPurchaseCount(product) > 0;
    return hasMarksOfOwnership(product);
}

bool BVProducts::alreadyBoughtProduct(std::string_view productName) {
    const Product* product = getProduct(productName);
    return product && alreadyBoughtProduct(*product);
}

bool BVProducts::canBuyProductWithCredits(const Product& product) const {
    return (product.consumable || !alreadyBoughtProduct(product)) && hasEnoughChargedCredits(product);
}

int BVProducts::getPurchaseCount(const Product& product) const {
    const auto found = counts_.find(product.name);
    return found == counts_.end() ? 0 : found->second.purchaseCount;
}

void BVProducts::resetPurchaseCounts(const std::vector<const Product*>& products) {
    for (const Product* product : products) {
        // Only the purchase count is cleared; the selling count stays. A name without counts gets
        // an entry of zeros.
        counts_[product->name].purchaseCount = 0;
    }
    saveCounts();
}

// Each call charges and grants again, so a caller who needs ownership or the price checked asks
// `canBuyProductWithCredits` first.
void BVProducts::buyProduct(const Product& product, bool fromIAP) {
    if (!fromIAP) chargeCreditsForProduct(product);
    purchaseCreditsForProduct(product);
    ++counts_[product.name].purchaseCount;
    saveCounts();
}

void BVProducts::sellProduct(const Product& product) {
    if (product.chargeCredits) grant(*product.chargeCredits);
    take(product.purchaseCredits);
    // Sales have their own count and leave the other alone: after three purchases and one sale the
    // record holds 3 and 1, not 2.
    ++counts_[product.name].sellingCount;
    saveCounts();
}

void BVProducts::refundProduct(const Product& product) {
    sellProduct(product);
    take(product.extraCredits);
}

void BVProducts::saveCounts() {
    // Starts as an object, so that without any counts an empty record is written and not a null.
    Json record = Json::object();
    for (const auto& [name, counts] : counts_) {
        record[name] = {{"purchaseCount", counts.purchaseCount}, {"sellingCount", counts.sellingCount}};
    }
    store_.write(record, kFileName);
}

}  // namespace bvkit
