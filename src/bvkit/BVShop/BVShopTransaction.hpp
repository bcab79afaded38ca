/// Stands between the shop and the store of the build: it keeps the store's product list, turns its events into
/// signals, and has every purchase verified and logged. It grants nothing.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bvkit/BVCore/BVTimer.hpp"
#include "bvkit/BVPluginWrappers/BVAppTracker.hpp"
#include "bvkit/BVShop/BVIAPVerifier.hpp"
#include "bvkit/BVShop/BVShopConfig.hpp"
#include "bvkit/BVShop/ShopServices.hpp"
#include "engine/core/Lifetime.hpp"

namespace bvkit {

using OnlineProduct = engine::StoreProduct;
/// By the identifier in the store.
using OnlineProducts = std::map<std::string, OnlineProduct, std::less<>>;

class BVShopTransaction {
public:
    /// Runs `init`. Throws unless the build is for exactly one store, and the device has that store.
    BVShopTransaction(const ShopServices& services, const BVShopConfig& config);

    /// Starts the store; again after every refusal.
    void init();
    /// Every store that a build can be made for sells.
    bool isIAPEnabled() const;

    /// Ignored while a request is under way.
    void loadOnlineProducts(const ProductIds& productIds);
    /// Stops waiting for that request, so that the next one goes out. A late answer still counts.
    void giveUpLoading() { loading_ = false; }
    /// Nothing before the store's first answer.
    const std::optional<OnlineProducts>& getOnlineProductsList() const { return onlineProductList_; }
    /// Null also before that answer.
    const OnlineProduct* findOnlineProduct(std::string_view productId) const;

    // A store that cannot make purchases refuses these with an alert and a cancellation, inside the call.
    void purchaseProductById(const std::string& productId);
    void restorePurchases();

    /// The activity indicator stops once the purchase is used up.
    void consumePurchase(const std::string& productId);
    /// Tells the store that a purchase or restore has been handled, so that it does not deliver it again. Every other
    /// event is finished as soon as it arrives.
    void finishTransaction(const StoreTransaction& transaction) { store_.finishTransaction(transaction); }
    /// What the store would deliver again; false, with no answer, when it cannot tell.
    bool listUnfinished(engine::TransactionsListener listener) { return store_.listUnfinished(std::move(listener)); }
    /// While set, purchases are verified as restores: some stores report both alike.
    void setLogAsRestore(bool isRestore) { logAsRestore_ = isRestore; }

private:
    StoreAdapter& chooseAdapter();
    void onTransaction(const StoreTransaction& transaction);
    void complete(const StoreTransaction& transaction, bool isRestore);
    void explainFailure(const StoreTransaction& transaction);
    void refuse(std::string_view messageKey);
    void onVerdict(const std::string& productId, const Verdict& verdict);
    void logPurchase(const std::string& productId);
    /// Runs `work`; a failure becomes an error hit that begins with `prefix`.
    void reportingFailure(std::string_view prefix, const engine::Callback& work);
    void showAlert(std::string_view titleKey, std::string message);

    ShopServices services_;
    BVAppTracker attribution_;
    BVIAPVerifier verifier_;
    /// Null for a store that needs no adapting.
    std::unique_ptr<StoreAdapter> wrapper_;
    StoreAdapter& store_;
    std::optional<OnlineProducts> onlineProductList_;
    bool loading_ = false;
    bool logAsRestore_ = false;
    TimerControls timers_;
    engine::Lifetime lifetime_;
};

/// What tells a purchase from every other, the same each time that the store delivers it.
std::string purchaseIdentity(const StoreTransaction& transaction);

/// A price in units of the currency, where the store gives it in millionths.
std::optional<double> priceFromMicros(const OnlineProduct& product);

}  // namespace bvkit
