#include "host/StandIns/StoreStandIn.hpp"

#include <fmt/format.h>

#include "engine/Runtime.hpp"
#include "engine/core/Numbers.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "host/StandIns/Journal.hpp"

namespace host {
namespace {

using engine::Json;
using engine::StoreProduct;
using engine::StoreTransaction;

constexpr std::string_view kOwnedFile = "TestStore.json";
constexpr int kItemUnavailable = 4;
constexpr int kGeneralError = 6;

}  // namespace

StoreStandIn::StoreStandIn(const StandInContext& context)
    : context_(context),
      data_(standInData(context.runtime, "store")),
      service_(serviceOf(data_)),
      owned_(recallNames(context.runtime, kOwnedFile)) {}

void StoreStandIn::loadProducts(const engine::ProductIds& productIds, engine::ProductsListener listener) {
    note("loadProducts");
    std::vector<StoreProduct> products;
    for (const std::string& id : productIds) {
        if (std::optional<StoreProduct> product = find(id)) products.push_back(std::move(*product));
    }
    answer([listener = std::move(listener), products = std::move(products)] { listener(products); });
}

void StoreStandIn::purchase(const std::string& productId) {
    note("purchase", productId);
    const std::optional<StoreProduct> product = find(productId);
    if (service_ == Service::Failing) {
        fail(productId, kGeneralError, "The test store is out of order.");
    } else if (!product) {
        fail(productId, kItemUnavailable, "The test store does not sell this item.");
    } else if (owned_.contains(productId)) {
        fail(productId, kAlreadyOwned, "You already own this item.");
    } else if (service_ == Service::Working) {
        confirm(*product);
    }
}

void StoreStandIn::restore() {
    note("restore");
    for (const std::string& id : owned_) {
        report(State::Restored, id);
    }
}

void StoreStandIn::finishTransaction(const StoreTransaction& transaction) {
    note("finish", transaction.productIdentifier);
}

void StoreStandIn::consumePurchase(const engine::ProductIds& productIds) {
    for (const std::string& id : productIds) {
        note("consume", id);
        setOwned(id, false);
        report(State::Consumed, id);
    }
}

/// The list names a product by the end of its identifier, which begins with the application's own.
std::optional<StoreProduct> StoreStandIn::find(const std::string& productId) const {
    for (const auto& [ending, entry] : engine::member(data_, "products").items()) {
        const std::optional<double> price = engine::numberAt(entry, "price");
        if (!price || !productId.ends_with(ending)) continue;
        return StoreProduct{.productIdentifier = productId,
                            .title = engine::textAt(entry, "title").value_or(productId),
                            .price = price,
                            .localizedPrice = fmt::format("${:.2f}", *price),
                            .priceAmountMicros = engine::roundHalfUp(*price * 1e6),
                            .priceCurrencyCode = "USD"};
    }
    return std::nullopt;
}

void StoreStandIn::confirm(const StoreProduct& product) {
    const std::string question = fmt::format("Buy {} for {}?\nA test purchase, no money is charged.", product.title,
                                             product.localizedPrice.value_or(""));
    context_.dialogs.showAlert({"Test store", question, {"Buy", "Cancel"}},
                               [this, id = product.productIdentifier](int button) {
                                   if (button != 1) return fail(id, kCancelledByPlayer, "Cancelled.");
                                   setOwned(id, true);
                                   report(State::Purchased, id);
                               });
}

void StoreStandIn::answer(engine::Callback reply) {
    if (service_ != Service::Silent) context_.runtime.timers().nextStep(std::move(reply));
}

void StoreStandIn::report(State state, const std::string& productId) {
    const Json& application = engine::member(context_.runtime.settings(), "application");
    const Json record = {{"packageName", engine::textAt(application, "androidBundle").value_or("")},
                         {"productId", productId},
                         {"purchaseToken", "test-purchase"}};
    const StoreTransaction transaction{
        .state = state, .productIdentifier = productId, .originalJson = engine::toJsonText(record)};
    answer([this, transaction] { engine::call(listener_, transaction); });
}

void StoreStandIn::fail(const std::string& productId, int errorType, std::string errorString) {
    const StoreTransaction transaction{.state = State::Failed,
                                       .productIdentifier = productId,
                                       .errorType = errorType,
                                       .errorString = std::move(errorString),
                                       .isError = true};
    answer([this, transaction] { engine::call(listener_, transaction); });
}

void StoreStandIn::note(std::string_view request, const std::string& productId) {
    context_.journal.add("store", {{"request", request}, {"productId", productId}});
}

void StoreStandIn::setOwned(const std::string& productId, bool owned) {
    if (owned) {
        owned_.insert(productId);
    } else {
        owned_.erase(productId);
    }
    rememberNames(context_.runtime, kOwnedFile, owned_);
}

}  // namespace host
