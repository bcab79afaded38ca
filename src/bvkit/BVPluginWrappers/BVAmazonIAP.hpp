/// The Amazon store's adapter; it does nothing without the plug-in. A restored entitlement arrives as a purchase.
#pragma once

#include "bvkit/BVPluginWrappers/StoreAdapter.hpp"

namespace bvkit {

class BVCore;

class BVAmazonIAP final : public StoreAdapter {
public:
    explicit BVAmazonIAP(BVCore& core);

    bool canMakePurchases() const override { return plugin_ != nullptr; }
    void init(std::string_view storeName, TransactionListener listener) override;
    void loadProducts(const ProductIds& productIds, ProductsListener listener) override;
    void purchase(const std::string& productId) override;
    void restore() override;

private:
    engine::AmazonPurchasing* plugin_;
};

}  // namespace bvkit
