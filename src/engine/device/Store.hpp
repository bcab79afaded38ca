/// The stores' in-app purchase services. A device has those of its own store; each answers in a later step.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A product as the store lists it. What a store does not fill stays empty.
struct StoreProduct {
    std::string productIdentifier;
    std::string title;
    std::string description;
    std::optional<double> price;
    std::optional<std::string> localizedPrice;
    // Google only.
    std::optional<double> priceAmountMicros;
    std::optional<std::string> priceCurrencyCode;
};

struct StoreTransaction {
    enum class State { Purchased, Restored, Failed, Cancelled, Consumed };

    State state = State::Cancelled;
    std::string productIdentifier;
    /// Apple: hexadecimal, perhaps with blanks and between "<" and ">".
    std::optional<std::string> receipt;
    /// Google: JSON text with "packageName", "productId" and "purchaseToken".
    std::optional<std::string> originalJson;
    // Amazon.
    std::optional<std::string> userId;
    std::optional<std::string> purchaseToken;
    std::optional<std::string> requestId;
    // With `Failed`: Google's code, and the store's text for the player.
    std::optional<int> errorType;
    std::string errorString;
    bool isError = false;
    /// The debug store: when it happened.
    std::string date;
};

using ProductIds = std::vector<std::string>;
using ProductsListener = std::function<void(const std::vector<StoreProduct>&)>;
using TransactionListener = std::function<void(const StoreTransaction&)>;
using TransactionsListener = std::function<void(const std::vector<StoreTransaction>&)>;

/// The platform's own store service, on Apple devices.
class StoreService {
public:
    virtual ~StoreService() = default;

    virtual bool canMakePurchases() const = 0;
    /// Every outcome of a purchase, restore or consumption goes to `listener`.
    virtual void init(std::string_view storeName, TransactionListener listener) = 0;
    virtual void loadProducts(const ProductIds& productIds, ProductsListener listener) = 0;
    virtual void purchase(const std::string& productId) = 0;
    virtual void restore() = 0;
    /// Says that the event has been handled.
    virtual void finishTransaction(const StoreTransaction& /*transaction*/) {}
    /// Uses a purchase up, so that it can be made again. False, with no event to follow, when the store has no such
    /// step.
    virtual bool consumePurchase(const std::string& /*productId*/) { return false; }
    /// Answers with every purchase and restore that the store has delivered and not been told is finished: those that
    /// it would deliver again. False, with no answer to follow, when the store cannot tell.
    virtual bool listUnfinished(TransactionsListener /*listener*/) { return false; }
};

/// The plug-in for the Google store's billing, version 3. A purchase is owned until it is consumed.
class GoogleBilling {
public:
    static constexpr int kAlreadyOwned = 7;
    static constexpr int kCancelledByPlayer = -1005;

    virtual ~GoogleBilling() = default;

    virtual void init(TransactionListener listener) = 0;
    virtual void loadProducts(const ProductIds& productIds, ProductsListener listener) = 0;
    virtual void purchase(const std::string& productId) = 0;
    virtual void restore() = 0;
    virtual void finishTransaction(const StoreTransaction& transaction) = 0;
    virtual void consumePurchase(const ProductIds& productIds) = 0;
    /// The purchases delivered and not finished, which `init` would deliver again.
    virtual void listUnfinished(TransactionsListener listener) = 0;
};

/// The plug-in `BVNAmazonIAP`.
class AmazonPurchasing {
public:
    struct Outcome {
        std::optional<std::string> requestId;
        std::optional<std::string> userId;
        std::optional<std::string> purchaseToken;
        std::string prodId;
        /// "SUCCESSFUL" and "ALREADY_ENTITLED" mean that the player owns the product.
        std::string status;
    };

    virtual ~AmazonPurchasing() = default;

    /// `callback` gets every purchase and every restored entitlement.
    virtual void init(std::function<void(const Outcome&)> callback) = 0;
    virtual void loadItems(const ProductIds& productIds, ProductsListener callback) = 0;
    virtual void purchase(const std::string& productId) = 0;
    virtual void restore() = 0;
};

}  // namespace engine
