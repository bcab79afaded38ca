/// The Google store's adapter. The billing plug-in takes one purchase at a time.
#pragma once

#include "bvkit/BVPluginWrappers/StoreAdapter.hpp"
#include "engine/core/Lifetime.hpp"

namespace bvkit {

class BVGoogleIAPv3 final : public StoreAdapter {
public:
    explicit BVGoogleIAPv3(engine::GoogleBilling& plugin) : plugin_(plugin) {}

    bool canMakePurchases() const override { return true; }
    void init(std::string_view storeName, TransactionListener listener) override;
    void loadProducts(const ProductIds& productIds, ProductsListener listener) override;
    /// Dropped, without an event, until some event has followed the last purchase.
    void purchase(const std::string& productId) override;
    void restore() override { plugin_.restore(); }
    void finishTransaction(const StoreTransaction& transaction) override { plugin_.finishTransaction(transaction); }
    bool consumePurchase(const std::string& productId) override;
    bool listUnfinished(engine::TransactionsListener listener) override;

private:
    engine::GoogleBilling& plugin_;
    bool busy_ = false;
    engine::Lifetime lifetime_;
};

}  // namespace bvkit
