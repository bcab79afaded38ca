/// The signals of the shop and of the transactions below it. `kNotificationDidBuy` is the economy's.
#pragma once

#include <optional>
#include <string>

#include "bvkit/BVCore/Signal.hpp"
#include "bvkit/BVEconomy/ProductSeller.hpp"
#include "engine/device/Store.hpp"

namespace bvkit {

/// What the verification service said of a transaction.
struct Verdict {
    bool isRestore = false;
    /// Absent when the reply did not say.
    std::optional<bool> valid;
    /// No readable reply arrived.
    bool isError = false;
};

inline constexpr Signal<Product> kNotificationWillBuyIAP{"ShopNotificationWillBuyIAP"};
/// Without a product when the store refused without naming one.
inline constexpr Signal<std::optional<Product>> kNotificationDidNotBuy{"ShopNotificationDidNotBuy"};
/// The player has dismissed the alert that says so.
inline constexpr Signal<std::optional<Product>> kNotificationProductNotAvailable{"ShopNotificationProductNotAvailable"};
inline constexpr Signal<Product> kNotificationDidSell{"ShopNotificationDidSell"};
inline constexpr Signal<Product> kNotificationDidRefund{"ShopNotificationDidRefund"};

/// The store's prices have arrived.
inline constexpr Signal<> kNotificationLoadedOnlineProducts{"NotificationLoadedOnlineProducts"};

// These carry the product's identifier in the store; a store that cannot make purchases cancels without one.
/// Also the transaction, which its listener finishes once the purchase is granted and stored.
inline constexpr Signal<std::string, engine::StoreTransaction> kNotificationTransactionComplete{
    "NotificationTransactionComplete"};
inline constexpr Signal<std::optional<std::string>> kNotificationTransactionCancelled{
    "NotificationTransactionCancelled"};
inline constexpr Signal<std::string, Verdict> kNotificationTransactionVerified{"kNotificationTransactionVerified"};

}  // namespace bvkit
