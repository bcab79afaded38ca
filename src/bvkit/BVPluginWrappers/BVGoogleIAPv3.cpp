#include "bvkit/BVPluginWrappers/BVGoogleIAPv3.hpp"

namespace bvkit {

void BVGoogleIAPv3::init(std::string_view /*storeName*/, TransactionListener listener) {
    plugin_.init(lifetime_.guard([this, listener = std::move(listener)](const StoreTransaction& transaction) {
        busy_ = false;
        listener(transaction);
    }));
}

void BVGoogleIAPv3::loadProducts(const ProductIds& productIds, ProductsListener listener) {
    plugin_.loadProducts(productIds, std::move(listener));
}

void BVGoogleIAPv3::purchase(const std::string& productId) {
    if (busy_) return;
    busy_ = true;
    plugin_.purchase(productId);
}

bool BVGoogleIAPv3::consumePurchase(const std::string& productId) {
    plugin_.consumePurchase({productId});
    return true;
}

bool BVGoogleIAPv3::listUnfinished(engine::TransactionsListener listener) {
    plugin_.listUnfinished(std::move(listener));
    return true;
}

}  // namespace bvkit
