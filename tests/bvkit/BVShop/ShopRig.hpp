/// The shop over a small catalogue, with a record of the signals that it sends.
#pragma once

#include <memory>

#include "../BVAnalytics/AnalyticsRig.hpp"
#include "bvkit/BVEconomy/BVCredits.hpp"
#include "bvkit/BVEconomy/BVProducts.hpp"
#include "bvkit/BVI18n/BVI18n.hpp"
#include "bvkit/BVShop/BVShop.hpp"
#include "engine/device/Device.hpp"
#include "engine/net/HttpClient.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "host/StandIns/StoreStandIn.hpp"

namespace bvkit {

/// Answers nothing by itself: the test plays the store through `deliver` and `list`.
struct ScriptedAppleStore final : engine::StoreService {
    bool canMakePurchases() const override { return open; }
    // Keeps the shop's listener in `deliver`, which stays empty until `init` has run; a test that
    // calls it earlier gets std::bad_function_call if it is a std::function.
    void init(std::string_view storeName, TransactionListener listener) override {
        calls.push_back("init " + std::string(storeName));
        deliver = std::move(listener);
    }
    void loadProducts(const ProductIds&, ProductsListener listener) override { list = std::move(listener); }
    void purchase(const std::string& productId) override { calls.push_back("purchase " + productId); }
    void restore() override { calls.emplace_back("restore"); }
    void finishTransaction(const StoreTransaction& transaction) override {
        calls.push_back("finish " + transaction.productIdentifier);
    }

    bool open = true;
    // What the shop asked for, in order, such as "purchase " followed by the product's id. A call
    // of `loadProducts` leaves no entry here and only replaces `list`.
    std::vector<std::string> calls;
    TransactionListener deliver;
    ProductsListener list;
};

struct ShopRig : AnalyticsRig {
    static constexpr const char* kGemsId = "game.iap.hardcurrency.pack1";
    static constexpr const char* kNoAdsId = "game.iap.removeads";

    // The listeners are registered before `open` builds the shop, so signals sent during a launch
    // are recorded too.
    explicit ShopRig(BVConfig config = {}, const support::TestOptions& options = {})
        : AnalyticsRig(std::move(config), options) {
        record(kNotificationDidBuy, "bought");
        record(kNotificationDidNotBuy, "not bought");
        record(kNotificationProductNotAvailable, "not available");
        record(kNotificationDidSell, "sold");
        record(kNotificationDidRefund, "refunded");
    }

    static BVProductsConfig catalogue() {
        // Each entry differs in what it sets: only `gems` is consumable, only `once` limits
        // restores, `unlisted` gives no credits, and `hat` and `gift` have no product id. `gift`
        // has an empty charge list, while `hat` charges 4 gems.
        return {{.name = "gems", .purchaseCredits = {{"gem", 10}}, .consumable = true, .productId = kGemsId},
                {.name = "noAds", .purchaseCredits = {{"noAds", 1}}, .productId = kNoAdsId},
                {.name = "once", .purchaseCredits = {{"once", 1}}, .productId = "game.iap.guide", .limitRestore = true},
                {.name = "unlisted", .productId = "game.unlisted"},
                {.name = "hat",
                 .purchaseCredits = {{"hat", 1}},
                 .extraCredits = {{"feather", 1}},
                 .chargeCredits = CreditList{{"gem", 4}}},
                {.name = "gift", .chargeCredits = CreditList{}}};
    }

    BVShop& open(std::string verifierUrl = {}) {
        // A second call destroys the shop before it and builds another over the same credits,
        // products and tables, so references from an earlier `open` no longer hold.
        return shop.emplace(ShopServices{core, products, start(), i18n, host.dialogs(), tables},
                            BVShopConfig{std::move(verifierUrl), "DEVKEY"});
    }
    void buyInStore(std::string_view name) { shop->buy(products.getProduct(name), {.isIAP = true}); }
    /// Lets the store, the dialogs and the network answer.
    void settle() {
        // The frames run first, since a request has to be sent by a step before there is anything
        // on the network to wait for.
        host.wait(200ms);
        host.runtime().http().waitUntilIdle();
    }
    void answer(int button) {
        // Settles first so that the dialog has had time to appear, and again so that what follows
        // from the button has happened on return.
        settle();
        host.dialogs().answer(button);
        settle();
    }

    std::string alertTitle() { return host.dialogs().topmost() ? host.dialogs().topmost()->title : ""; }
    bool isBusy() { return host.dialogs().isActivityIndicatorShown(); }
    host::StoreStandIn& testStore() {
        return dynamic_cast<host::StoreStandIn&>(host.runtime().device().get<engine::GoogleBilling>());
    }
    template <typename Service, typename Scripted>
    Scripted& provide() {
        // The local pointer goes at the return, so the reference is good only while the device
        // holds its share.
        const auto scripted = std::make_shared<Scripted>();
        host.runtime().device().provide<Service>(scripted);
        return *scripted;
    }

    // The order of these members matters: products are built from the credits, and the shop, built
    // last of the four by `open`, is destroyed before the services it was given.
    BVCredits credits{core, tables, BVCreditsConfig{}};
    BVProducts products{core, tables, credits, catalogue()};
    BVI18n i18n{core};
    std::optional<BVShop> shop;
    std::vector<std::string> signals;

private:
    template <typename Payload>
    void record(Signal<Payload> signal, std::string what) {
        core.notification
            .registerListener(signal,
                              [this, what](const std::optional<Product>& product) {
                                  signals.push_back(product ? what + " " + product->name : what);
                              })
            .release();
    }
};

}  // namespace bvkit
