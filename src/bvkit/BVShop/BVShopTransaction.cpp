/*
 * Chooses the store that the build sells through, hands purchases and restores to it, and turns
 * its events into signals for the shop. Each event enters at `onTransaction`: a purchase or
 * restore goes on to `complete`, which starts the verification and announces the purchase without
 * waiting for the verdict, while other events are finished on the spot. The product list is
 * replaced whole by each answer of the store, and `logPurchase` reads it when a verdict turns out
 * valid.
 */
#include "bvkit/BVShop/BVShopTransaction.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVEconomy/BVProducts.hpp"
#include "bvkit/BVI18n/BVI18n.hpp"
#include "bvkit/BVPluginWrappers/BVAmazonIAP.hpp"
#include "bvkit/BVPluginWrappers/BVDummyStore.hpp"
#include "bvkit/BVPluginWrappers/BVGoogleIAPv3.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Dialogs.hpp"

namespace bvkit {
namespace {

using engine::GoogleBilling;
using State = StoreTransaction::State;

/// Lets the alert of a failed purchase come up before the shop hears of it.
constexpr Milliseconds kFailureDelay = 100ms;

template <typename Service>
Service& requireStore(const engine::Device& device) {
    auto* service = device.find<Service>();
    engine::require(service != nullptr, "ERROR : BVShopTransaction - Failed to load store module!");
    return *service;
}

// The error is tested first, as `valid` means nothing without a readable reply. A valid purchase
// gives "Server Response: true", and a reply that did not say gives "Server Response: nil".
std::string verdictLabel(const Verdict& verdict) {
    if (verdict.isError) return "Server Error";
    return verdict.valid ? fmt::format("Server Response: {}", *verdict.valid) : "Server Response: nil";
}

}  // namespace

// Takes the first mark that is present: the token inside the store's JSON, the transaction's own
// token, its receipt, and last its date. Product "gems" with token "abc" gives "gems abc".
// `GrantedPurchases` keeps these strings on the disk, so after a change of format a purchase
// delivered again would no longer match its stored entry.
std::string purchaseIdentity(const StoreTransaction& transaction) {
    const std::optional<engine::Json> record = engine::parseJson(transaction.originalJson.value_or(""));
    const std::optional<std::string> token = record ? engine::textAt(*record, "purchaseToken") : std::nullopt;
    const std::string& mark = token                       ? *token
                              : transaction.purchaseToken ? *transaction.purchaseToken
                              : transaction.receipt       ? *transaction.receipt
                                                          : transaction.date;
    return fmt::format("{} {}", transaction.productIdentifier, mark);
}

// 1990000 millionths become 1.99; a missing amount stays missing and does not turn into zero.
std::optional<double> priceFromMicros(const OnlineProduct& product) {
    return product.priceAmountMicros ? std::optional(*product.priceAmountMicros / 1e6) : std::nullopt;
}

// `wrapper_` has to stay declared before `store_`: `chooseAdapter` fills it while `store_` is
// being bound, and initialising it afterwards would leave `store_` without its object. `init`
// waits for the body because it uses `lifetime_`, the last member to be constructed.
BVShopTransaction::BVShopTransaction(const ShopServices& services, const BVShopConfig& config)
    : services_(services),
      attribution_(services.core, config.attributionKey),
      verifier_(services.core, config.verifierUrl),
      store_(chooseAdapter()),
      timers_(services.core.runtime.timers()) {
    init();
}

StoreAdapter& BVShopTransaction::chooseAdapter() {
    BVCore& core = services_.core;
    const std::optional<StoreKind> store = core.storeSelector.getCurrentStore();
    engine::require(!core.storeSelector.getMultipleStoresDetected(),
                    "ERROR : BVShopTransaction - Multiple stores enabled!");
    engine::require(store.has_value(), "ERROR : BVShopTransaction - No stores enabled!");

    // The dummy store takes precedence over the real one, but the checks above come first, so a
    // debug build that uses it still needs exactly one store enabled.
    if (core.config.debug && core.config.store.dummystore) {
        wrapper_ = std::make_unique<BVDummyStore>(core, [&products = services_.products](const std::string& id) {
            const Product* product = products.getProductForId(id);
            return product && product->consumable;
        });
    } else if (store == StoreKind::Google) {
        wrapper_ = std::make_unique<BVGoogleIAPv3>(requireStore<GoogleBilling>(core.runtime.device()));
    } else if (store == StoreKind::Amazon) {
        wrapper_ = std::make_unique<BVAmazonIAP>(core);
    }
    return wrapper_ ? *wrapper_ : requireStore<engine::StoreService>(core.runtime.device());
}

void BVShopTransaction::init() {
    services_.core.safeCall([this] {
        store_.init(services_.core.storeSelector.currentStoreName(),
                    lifetime_.guard([this](const StoreTransaction& transaction) { onTransaction(transaction); }));
    });
}

bool BVShopTransaction::isIAPEnabled() const {
    return services_.core.storeSelector.getCurrentStore().has_value();
}

void BVShopTransaction::loadOnlineProducts(const ProductIds& productIds) {
    if (loading_) return;
    if (productIds.empty()) {
        services_.core.print("Warning :: BVProducts :: Trying to load online IAP with empty list");
        return;
    }
    // Set before the call, because a store that answers inside it would otherwise leave the flag
    // set and block later requests.
    loading_ = true;
    store_.loadProducts(productIds, lifetime_.guard([this](const std::vector<OnlineProduct>& products) {
        loading_ = false;
        // Creates the list even for an answer without products, so that an empty list differs from
        // no answer yet. Pointers from `findOnlineProduct` do not outlive this line.
        onlineProductList_.emplace();
        for (const OnlineProduct& product : products) {
            onlineProductList_->insert_or_assign(product.productIdentifier, product);
        }
        services_.core.notification.notify(kNotificationLoadedOnlineProducts);
    }));
}

const OnlineProduct* BVShopTransaction::findOnlineProduct(std::string_view productId) const {
    if (!onlineProductList_) return nullptr;
    const auto found = onlineProductList_->find(productId);
    return found == onlineProductList_->end() ? nullptr : &found->second;
}

void BVShopTransaction::purchaseProductById(const std::string& productId) {
    if (store_.canMakePurchases()) {
        store_.purchase(productId);
    } else {
        refuse("BVShopTransaction Unavailable Purchase Description");
    }
}

void BVShopTransaction::restorePurchases() {
    if (store_.canMakePurchases()) {
        store_.restore();
    } else {
        refuse("BVShopTransaction Unavailable Restore Description");
    }
}

void BVShopTransaction::refuse(std::string_view messageKey) {
    showAlert("BVShopTransaction Alert Title", services_.i18n.t(messageKey));
    services_.core.notification.notify(kNotificationTransactionCancelled, std::nullopt);
    init();
}

void BVShopTransaction::consumePurchase(const std::string& productId) {
    // On success the indicator is stopped by the Consumed event in `onTransaction`; on false it is
    // stopped here.
    if (!store_.consumePurchase(productId)) services_.dialogs.setActivityIndicator(false);
}

void BVShopTransaction::onTransaction(const StoreTransaction& transaction) {
    BVCore& core = services_.core;
    // Copies the identifier, since the timer below may run this when `transaction` no longer
    // exists.
    const auto cancel = [&core, id = transaction.productIdentifier] {
        core.notification.notify(kNotificationTransactionCancelled, id);
    };
    const State state = transaction.state;
    if (state == State::Purchased || state == State::Restored) {
        // The shop finishes it once the purchase is granted and stored.
        return complete(transaction, state == State::Restored || logAsRestore_);
    }
    // On other builds a failure shows no alert and falls to the next branch, which cancels at once
    // if `isError` is set.
    if (state == State::Failed && (core.platform.ios || core.config.store.google)) {
        timers_.startTimer(kFailureDelay, cancel);
        explainFailure(transaction);
    } else if (state == State::Cancelled || transaction.isError) {
        cancel();
    } else if (state == State::Consumed) {
        services_.dialogs.setActivityIndicator(false);
    }
    // Purchases and restores must not get this far: finished before their grant is stored, they
    // would not be delivered again after a crash.
    store_.finishTransaction(transaction);
}

void BVShopTransaction::complete(const StoreTransaction& transaction, bool isRestore) {
    const std::string& id = transaction.productIdentifier;
    // If starting the verification throws, that is reported and the signal below is still sent.
    reportingFailure("Failed to verify iap: ", [&] {
        verifier_.verifyTransaction(transaction, isRestore,
                                    lifetime_.guard([this, id](const Verdict& verdict) { onVerdict(id, verdict); }));
    });
    services_.core.notification.notify(kNotificationTransactionComplete, id, transaction);
}

void BVShopTransaction::explainFailure(const StoreTransaction& transaction) {
    // Without a Google error code the value is empty and equals neither constant, so the general
    // alert with the store's own text appears. A purchase that the player cancelled on Google gets
    // no alert.
    const std::optional<int> code = services_.core.config.store.google ? transaction.errorType : std::nullopt;
    if (code == GoogleBilling::kAlreadyOwned) {
        showAlert("BVShopTransaction AlreadyOwned Title",
                  services_.i18n.t("BVShopTransaction AlreadyOwned Description"));
    } else if (code != GoogleBilling::kCancelledByPlayer) {
        showAlert("BVShopTransaction Failed", transaction.errorString);
    }
}

void BVShopTransaction::onVerdict(const std::string& productId, const Verdict& verdict) {
    // `valid` may be absent, hence the comparison with true. Restores are left out, so that they
    // do not count as new sales.
    if (!verdict.isRestore && !verdict.isError && verdict.valid == true) logPurchase(productId);
    services_.analytics.sendEventHit("BV-General", "IAPVerifier", verdictLabel(verdict));
    services_.core.notification.notify(kNotificationTransactionVerified, productId, verdict);
}

void BVShopTransaction::logPurchase(const std::string& productId) {
    const OnlineProduct* product = findOnlineProduct(productId);
    const BVStore& flags = services_.core.config.store;
    if (!product || flags.amazon) return;
    // Outside Google the price is a present 0 in USD, which passes the check below, so the sale is
    // logged with no amount. On Google a missing price or currency means that nothing is logged.
    const std::optional<double> price = flags.google ? priceFromMicros(*product) : 0;
    const std::optional<std::string> currency = flags.google ? product->priceCurrencyCode : "USD";
    if (!price || !currency) return;

    // The two reports are wrapped separately, so a failure of the first does not keep the second
    // from being sent.
    reportingFailure("Could't log purchase on AppsFlyer: ",
                     [&] { attribution_.logPurchase(productId, *price, *currency); });
    reportingFailure("Could't log purchase on GA: ",
                     [&] { services_.analytics.sendPurchaseHit(productId, *price, *currency); });
}

// Catches only what `work` throws while it runs; a callback that it leaves for later is not
// covered.
void BVShopTransaction::reportingFailure(std::string_view prefix, const Callback& work) {
    try {
        work();
    } catch (const std::exception& error) {
        services_.analytics.sendErrorHit(fmt::format("{}{}", prefix, error.what()));
    }
}

// The title is a key and is translated here, but the message is shown as given, because it can be
// the store's own error text. Callers translate their own messages first.
void BVShopTransaction::showAlert(std::string_view titleKey, std::string message) {
    const BVI18n& i18n = services_.i18n;
    services_.dialogs.showAlert({i18n.t(titleKey), std::move(message), {i18n.t("BVShopTransaction Confirm")}});
}

}  // namespace bvkit
