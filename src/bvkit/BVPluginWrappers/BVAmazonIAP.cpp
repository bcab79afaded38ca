/*
 * Passes store requests to the purchasing plug-in and turns its outcomes into store transactions
 * for the listener. `init` hands that listener to the plug-in; purchases and restores return
 * nothing themselves. Without the plug-in a warning is printed once at construction, and the calls
 * do nothing, so no listener is called.
 */
#include "bvkit/BVPluginWrappers/BVAmazonIAP.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/device/Device.hpp"

namespace bvkit {
namespace {

using engine::AmazonPurchasing;

// An item the user already owns counts as purchased, just like a new purchase. Any other status, a
// failure included, becomes `Cancelled`.
StoreTransaction toTransaction(const AmazonPurchasing::Outcome& outcome) {
    const bool owned = outcome.status == "SUCCESSFUL" || outcome.status == "ALREADY_ENTITLED";
    return {.state = owned ? StoreTransaction::State::Purchased : StoreTransaction::State::Cancelled,
            .productIdentifier = outcome.prodId,
            .userId = outcome.userId,
            .purchaseToken = outcome.purchaseToken,
            .requestId = outcome.requestId};
}

}  // namespace

BVAmazonIAP::BVAmazonIAP(BVCore& core) : plugin_(core.runtime.device().find<AmazonPurchasing>()) {
    if (!plugin_) core.print("BVAmazonIAP :: Warning :: The plug-in BVNAmazonIAP is missing");
}

void BVAmazonIAP::init(std::string_view /*storeName*/, TransactionListener listener) {
    if (!plugin_) return;
    plugin_->init([listener = std::move(listener)](const auto& outcome) { listener(toTransaction(outcome)); });
}

void BVAmazonIAP::loadProducts(const ProductIds& productIds, ProductsListener listener) {
    if (plugin_) plugin_->loadItems(productIds, std::move(listener));
}

void BVAmazonIAP::purchase(const std::string& productId) {
    if (plugin_) plugin_->purchase(productId);
}

void BVAmazonIAP::restore() {
    if (plugin_) plugin_->restore();
}

}  // namespace bvkit
