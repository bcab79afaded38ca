/*
 * Runs purchases through two maps, owned_ and unfinished_, which are saved whole after a change. A
 * confirmed purchase enters both and is reported once the write that holds it has been heard. A
 * finish moves it from unfinished_ to finishing_, where it waits for hear to learn whether a write
 * kept it. Code that changes the maps must call rememberPurchases before file_.afterWrites, which
 * waits just for writes already begun. Replies pass through answer, which puts them off to the
 * next step and drops them when the store is silent.
 */
#include "host/StandIns/StoreStandIn.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Runtime.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Numbers.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "host/StandIns/Journal.hpp"

namespace host {
namespace {

using engine::Json;
using engine::StoreProduct;
using engine::StoreTransaction;

constexpr std::string_view kPurchasesFile = "TestStore.json";
constexpr int kItemUnavailable = 4;
constexpr int kGeneralError = 6;
// Bounds the count read from the file and the one read from a token, so that both fit an int.
constexpr double kMostSales = 1e9;
/// What the purchases of earlier versions, which kept only the products' identifiers, were all called.
constexpr std::string_view kOldToken = "test-purchase";

// Reads back the "purchaseToken" that transactionOf wrote. A transaction without one gives no
// value, which matches no purchase.
std::optional<std::string> tokenOf(const StoreTransaction& transaction) {
    const std::optional<Json> record = engine::parseJson(transaction.originalJson.value_or(""));
    return record ? engine::textAt(*record, "purchaseToken") : std::nullopt;
}

/// The sale that `token` counts, as in "test-purchase-12-1700000000000"; 0 for a token of another kind.
int saleOf(std::string_view token) {
    // For "test-purchase-12-1700000000000" the prefix with its dash is removed, and the digits up
    // to the next dash give 1, then 12. The bare old token lacks the dash and gives 0.
    const std::string prefix = fmt::format("{}-", kOldToken);
    if (!token.starts_with(prefix)) return 0;
    token.remove_prefix(prefix.size());
    int sale = 0;
    for (const char digit : token.substr(0, token.find('-'))) {
        // Another digit is refused once the sale has reached 100,000,000, so the result is at most
        // 999,999,999 and the multiplication cannot overflow.
        if (digit < '0' || digit > '9' || sale >= kMostSales / 10) return 0;
        sale = sale * 10 + (digit - '0');
    }
    return sale;
}

}  // namespace

// The members are set in the order of their declaration: data_ must come before service_, which is
// read from it. file_ is declared last and so destroyed first, while the maps that its callbacks
// use still exist.
StoreStandIn::StoreStandIn(const StandInContext& context)
    : context_(context),
      data_(standInData(context.runtime, "store")),
      service_(serviceOf(data_)),
      file_(context.runtime, std::string(kPurchasesFile),
            [this](int write, bool kept, bool last) { hear(write, kept, last); }) {
    recallPurchases();
}

void StoreStandIn::init(engine::TransactionListener listener) {
    listener_ = std::move(listener);
    // The reports are queued, so the listener is not called from within init. A purchase whose
    // finish is still being written is in finishing_ and is not delivered here.
    for (const auto& [id, purchase] : unfinished_) {
        report(id, purchase);
    }
}

void StoreStandIn::loadProducts(const engine::ProductIds& productIds, engine::ProductsListener listener) {
    note("loadProducts");
    std::vector<StoreProduct> products;
    for (const std::string& id : productIds) {
        // Identifiers that the store does not sell are left out; the listener is still called when
        // none remain.
        if (std::optional<StoreProduct> product = find(id)) products.push_back(std::move(*product));
    }
    answer([listener = std::move(listener), products = std::move(products)] { listener(products); });
}

void StoreStandIn::purchase(const std::string& productId) {
    note("purchase", productId);
    const std::optional<StoreProduct> product = find(productId);
    // The order decides which error is given: a failing store refuses even an unknown item. A
    // silent store shows no dialog, and answer drops its refusals.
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
    std::vector<std::pair<std::string, Purchase>> restored;
    for (const auto& [id, purchase] : owned_) {
        // The token stays the same, so a transaction delivered earlier can still finish the
        // purchase; only the state changes to Restored.
        unfinished_.insert_or_assign(id, Purchase{purchase.token, State::Restored});
        restored.emplace_back(id, unfinished_.at(id));
    }
    rememberPurchases();
    // The list is a copy made at the request, so a finish that comes before the write is heard
    // does not alter what is reported.
    file_.afterWrites([this, restored = std::move(restored)] {
        for (const auto& [id, purchase] : restored) {
            report(id, purchase);
        }
    });
}

void StoreStandIn::finishTransaction(const StoreTransaction& transaction) {
    note("finish", transaction.productIdentifier);
    const auto unfinished = unfinished_.find(transaction.productIdentifier);
    // The token must match as well as the product: a late finish for an earlier purchase must not
    // close a newer one of the same product.
    if (unfinished == unfinished_.end() || tokenOf(transaction) != unfinished->second.token) return;
    const Purchase purchase = unfinished->second;
    unfinished_.erase(unfinished);
    // The purchase is erased first, so the write begun here is the first one without it. Its
    // number lets hear tell which outcomes concern this finish.
    finishing_.push_back({transaction.productIdentifier, purchase, rememberPurchases()});
}

void StoreStandIn::consumePurchase(const engine::ProductIds& productIds) {
    for (const std::string& id : productIds) {
        note("consume", id);
        const auto owned = owned_.find(id);
        // The token is copied before the entry is erased. A product that is not owned is still
        // reported as consumed, under the old token.
        const std::string token = owned == owned_.end() ? std::string(kOldToken) : owned->second.token;
        if (owned != owned_.end()) owned_.erase(owned);
        rememberPurchases();
        file_.afterWrites([this, id, token] { report(id, {token, State::Consumed}); });
    }
}

/// The list names a product by the end of its identifier, which begins with the application's own.
std::optional<StoreProduct> StoreStandIn::find(const std::string& productId) const {
    // An entry "coins" matches "com.example.coins". The first match with a numeric price wins, so
    // where endings overlap the order of the keys decides.
    for (const auto& [ending, entry] : engine::member(data_, "products").items()) {
        const std::optional<double> price = engine::numberAt(entry, "price");
        if (!price || !productId.ends_with(ending)) continue;
        // A price of 0.99 becomes "$0.99" and 990000 micros; the rounding removes the
        // floating-point error of the product.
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
                                   // Buttons count from 1, so 1 is "Buy" and any other number
                                   // cancels. The token is made after this check, so a cancelled
                                   // purchase does not raise sales_.
                                   if (button != 1) return fail(id, kCancelledByPlayer, "Cancelled.");
                                   const Purchase purchase{newToken()};
                                   owned_.insert_or_assign(id, purchase);
                                   unfinished_.insert_or_assign(id, purchase);
                                   rememberPurchases();
                                   file_.afterWrites([this, id, purchase] { report(id, purchase); });
                               });
}

std::string StoreStandIn::newToken() {
    // The time of the sale tells it from a sale of the same number that a lost file had counted.
    const double millisecond = engine::roundHalfUp(context_.runtime.clock().wall().count() * 1000);
    // The raised count reaches the file with the next rememberPurchases, which confirm calls after
    // storing the purchase.
    return fmt::format("{}-{}-{:.0f}", kOldToken, ++sales_, millisecond);
}

void StoreStandIn::listUnfinished(engine::TransactionsListener listener) {
    // A finish is not the store's until a write that holds it is kept: one whose write failed beside a later one
    // that is still under way is listed, since that one may fail too.
    file_.afterWrites([this, listener = std::move(listener)] {
        // Collected when the writes have been heard, not when the list was asked for: by then hear
        // has dropped the finishes that were kept and returned the lost ones to unfinished_.
        std::vector<StoreTransaction> transactions;
        for (const auto& [id, purchase] : unfinished_) {
            transactions.push_back(transactionOf(id, purchase));
        }
        for (const Finish& finish : finishing_) {
            transactions.push_back(transactionOf(finish.productId, finish.purchase));
        }
        answer([listener, transactions = std::move(transactions)] { listener(transactions); });
    });
}

void StoreStandIn::answer(engine::Callback reply) {
    // The service is checked when the reply is queued, so a later setService does not hold back
    // one already waiting. The delay also keeps a listener from being called inside its own
    // request.
    if (service_ != Service::Silent) context_.runtime.timers().nextStep(std::move(reply));
}

StoreTransaction StoreStandIn::transactionOf(const std::string& productId, const Purchase& purchase) const {
    const Json& application = engine::member(context_.runtime.settings(), "application");
    // tokenOf looks up "purchaseToken" in this text, so the key must stay the same in both places.
    const Json record = {{"packageName", engine::textAt(application, "androidBundle").value_or("")},
                         {"productId", productId},
                         {"purchaseToken", purchase.token}};
    return {.state = purchase.state, .productIdentifier = productId, .originalJson = engine::toJsonText(record)};
}

void StoreStandIn::report(const std::string& productId, const Purchase& purchase) {
    // The transaction is fixed now, but listener_ is read at delivery, so a listener set in
    // between receives it.
    answer([this, transaction = transactionOf(productId, purchase)] { engine::call(listener_, transaction); });
}

void StoreStandIn::fail(const std::string& productId, int errorType, std::string errorString) {
    // It carries no originalJson and hence no token, so finishing a failed transaction changes
    // nothing.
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

/// {"owned": {id: token}, "unfinished": {id: {"token", "restored"}}, "sales"}; or, from earlier versions, the list of
/// owned identifiers.
void StoreStandIn::recallPurchases() {
    const Json record = recall(context_.runtime, kPurchasesFile);
    if (record.is_array()) {
        // The old list has no tokens or states: its products become owned, nothing is unfinished,
        // and sales_ stays 0.
        for (const Json& id : record) {
            if (id.is_string()) owned_.emplace(id.get<std::string>(), Purchase{std::string(kOldToken)});
        }
        return;
    }
    for (const auto& [id, token] : engine::member(record, "owned").items()) {
        if (token.is_string()) owned_.emplace(id, Purchase{token.get<std::string>()});
    }
    for (const auto& [id, entry] : engine::member(record, "unfinished").items()) {
        // An entry without a token is skipped, since no finish could match it; without "restored"
        // it counts as Purchased.
        const std::optional<std::string> token = engine::textAt(entry, "token");
        const State state = engine::boolAt(entry, "restored").value_or(false) ? State::Restored : State::Purchased;
        if (token) unfinished_.emplace(id, Purchase{*token, state});
    }
    // A count that no test store reaches is damage; counting goes on after the last sale that a token names.
    const double sales = engine::numberAt(record, "sales").value_or(0);
    // With a stored count of 3 and a token of sale 12, the loop below raises sales_ to 12, and the
    // next sale is 13.
    sales_ = sales >= 0 && sales <= kMostSales ? static_cast<int>(sales) : 0;
    for (const Purchases* purchases : {&owned_, &unfinished_}) {
        for (const auto& [id, purchase] : *purchases) {
            sales_ = std::max(sales_, saleOf(purchase.token));
        }
    }
}

int StoreStandIn::rememberPurchases() {
    // The record is the full state, so a later write that is kept makes up for an earlier one that
    // failed. Purchases in finishing_ are left out, which is how a write holds their finish.
    Json record = {{"owned", Json::object()}, {"unfinished", Json::object()}, {"sales", sales_}};
    for (const auto& [id, purchase] : owned_) {
        record["owned"][id] = purchase.token;
    }
    for (const auto& [id, purchase] : unfinished_) {
        record["unfinished"][id] = {{"token", purchase.token}, {"restored", purchase.state == State::Restored}};
    }
    return file_.write(record);
}

void StoreStandIn::hear(int write, bool kept, bool last) {
    // A finish that no write of the store's file has kept has not reached it: the purchase is delivered again, and
    // listed. One that a failed write holds may still be kept by a later one.
    std::erase_if(finishing_, [&](const Finish& finish) {
        // Take a finish first held by write 3. If 3 fails while 4 is under way, it stays; if 4 is
        // kept, it is done; if 4 fails as the last one, the purchase returns. An outcome of write
        // 2 does not concern it.
        if (finish.write > write || (!kept && !last)) return false;
        // emplace does not overwrite, so a newer purchase of the same product keeps its place.
        if (!kept) unfinished_.emplace(finish.productId, finish.purchase);
        return true;
    });
}

}  // namespace host
