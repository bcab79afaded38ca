/// The catalogue, how often each product was bought, and the credit moves of a purchase. It decides nothing and tells
/// nobody: that is the shop's work.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVEconomy/ProductCredits.hpp"
#include "engine/core/Subscription.hpp"

namespace bvkit {

class BVCore;
class BVTableToDisk;

using BVProductsConfig = std::vector<Product>;

/// The operations on a product take any record, of the catalogue or not; counts are kept by its name.
class BVProducts : public ProductCredits {
public:
    static constexpr std::string_view kFileName = "BVProductsFile.json";

    BVProducts(BVCore& core, BVTableToDisk& store, BVCredits& credits,
               const std::optional<BVProductsConfig>& catalogue);
    BVProducts(const BVProducts&) = delete;
    BVProducts& operator=(const BVProducts&) = delete;

    // The catalogue's own record, which stays at its address; null when there is none. These throw without a catalogue.
    Product* getProduct(std::string_view productName);
    Product* getProductForId(std::string_view productId);
    std::vector<std::string> getIAPProductsList() const;

    bool hasCatalogue() const { return catalogue_.has_value(); }
    bool hasNonConsumableIAP() const;
    /// Replaces an entry of the same name.
    Product& addNewProduct(Product product);

    /// Every purchase credit is non-zero; a product without any is owned once it has been bought.
    bool alreadyBoughtProduct(const Product& product) const;
    /// The same by name; false for one that the catalogue lacks.
    bool alreadyBoughtProduct(std::string_view productName);
    bool canBuyProductWithCredits(const Product& product) const;
    bool hasPurchasedCredits(const Product& product) const { return holds(product.purchaseCredits); }
    bool hasExtraCredits(const Product& product) const { return holds(product.extraCredits); }
    int getPurchaseCount(const Product& product) const;
    void resetPurchaseCount(const Product& product) { resetPurchaseCounts({&product}); }
    /// In one write.
    void resetPurchaseCounts(const std::vector<const Product*>& products);

    /// Charges (unless the store was paid), grants and counts. It checks nothing.
    void buyProduct(const Product& product, bool fromIAP = false);
    /// Gives the price back and takes the purchase credits.
    void sellProduct(const Product& product);
    /// Takes the extra credits too.
    void refundProduct(const Product& product);

private:
    struct Counts {
        int purchaseCount = 0;
        int sellingCount = 0;
    };

    void requireCatalogue(std::string_view operation) const;
    void saveCounts();

    BVTableToDisk& store_;
    std::optional<std::map<std::string, Product, std::less<>>> catalogue_;
    std::map<std::string, Counts, std::less<>> counts_;
    engine::Subscription suspendOrExit_;
};

}  // namespace bvkit
