#include "bvkit/BVShop/BVShop.hpp"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVEconomy/BVProducts.hpp"
#include "bvkit/BVI18n/BVI18n.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "engine/device/Dialogs.hpp"

namespace bvkit {
namespace {

constexpr Milliseconds kStoreTimeout = 90s;
constexpr Milliseconds kRestoreModeTime = 10s;

constexpr std::string_view kLoadingProductsTimer = "loadingProductsTimer";
constexpr std::string_view kPurchaseTransactionTimer = "purchaseTransactionTimer";
/// Restore mode lasts for as long as this runs.
constexpr std::string_view kRestoreModeTimer = "restoreModeTimer";

}  // namespace

BVShop::BVShop(const ShopServices& services, const BVShopConfig& config)
    : core_(services.core),
      products_(services.products),
      analytics_(services.analytics),
      i18n_(services.i18n),
      dialogs_(services.dialogs),
      tables_(services.tables),
      granted_(services.tables),
      transactions_(services, config),
      timers_(core_.runtime.timers()) {
    const auto listen = [this](auto signal, auto method) {
        subscriptions_.push_back(core_.notification.registerListener(signal, std::bind_front(method, this)));
    };
    listen(kNotificationTransactionComplete, &BVShop::onTransactionComplete);
    listen(kNotificationTransactionCancelled, &BVShop::onTransactionCancelled);
    listen(kNotificationLoadedOnlineProducts, &BVShop::resumeWaitingPurchase);
    listen(kNotificationTransactionVerified, &BVShop::logIAPPurchase);
    // A kill between the store's finish and the entry's removal leaves an entry that nothing else would take away.
    forgetFinishedPurchases(granted_.purchases(), false);
    loadOnlineProducts();
}

void BVShop::forgetFinishedPurchases(const GrantedPurchases::Purchases& purchases, bool finishedJustNow) {
    const bool asked = transactions_.listUnfinished(
        lifetime_.guard([this, purchases](const std::vector<engine::StoreTransaction>& unfinished) {
            GrantedPurchases::Purchases open;
            for (const engine::StoreTransaction& transaction : unfinished) {
                open.insert(purchaseIdentity(transaction));
            }
            std::vector<std::string> finished;
            std::ranges::set_difference(purchases, open, std::back_inserter(finished));
            granted_.remove(finished);
        }));
    // Kept for ever, the entries of a store that cannot list them would grow with every purchase.
    if (!asked && finishedJustNow) granted_.remove({purchases.begin(), purchases.end()});
}

void BVShop::loadOnlineProducts() {
    if (products_.hasCatalogue()) transactions_.loadOnlineProducts(products_.getIAPProductsList());
}

void BVShop::buy(const Product* product, const BuyOptions& options) {
    if (!product) {
        showNotAvailable(std::nullopt);
    } else if (!product->consumable && products_.alreadyBoughtProduct(*product)) {
        showAlert("BVShop Already Bougth Title", "BVShop Already Bougth Description");
        didNotBuy(*product);
    } else if (options.isIAP) {
        buyInStore(*product, options.blockInterface);
    } else {
        buyWithCredits(*product, options.offer);
    }
}

void BVShop::buyWithCredits(const Product& product, const ShortfallOffer& offer) {
    if (products_.hasEnoughChargedCredits(product)) {
        products_.buyProduct(product);
        if (!product.disableAnalytics) logCreditsPurchase(product);
        core_.notification.notify(kNotificationDidBuy, product);
        return;
    }
    const Product* offered = offer.offerIAP ? products_.getProduct(*offer.offerIAP) : &product;
    if (offered && offered->productIsIAP() && transactions_.isIAPEnabled()) {
        displayIAPOffer(*offered, {.message = offer.offerMSG});
    } else {
        showAlert("BVShop Alert Title", "BVShop No Credits Description");
        didNotBuy(product);
    }
}

void BVShop::buyInStore(const Product& product, bool blockInterface) {
    if (!product.productId || !transactions_.isIAPEnabled()) {
        showNotAvailable(product);
        return;
    }
    core_.notification.notify(kNotificationWillBuyIAP, product);
    analytics_.sendEventHit("BV-In App Purchase", "Request", *product.productId);

    const bool listed = core_.config.store.bypassOnlineProducts || transactions_.findOnlineProduct(*product.productId);
    if (!listed && transactions_.getOnlineProductsList()) {
        showNotAvailable(product);
        return;
    }
    // The indicator and the time-out come first, so that a refusal inside the call ends both.
    if (!blockInterface) dialogs_.setActivityIndicator(true);
    if (listed) {
        timers_.startTimer(kPurchaseTransactionTimer, kStoreTimeout, [this, product] { didNotBuy(product); });
        transactions_.purchaseProductById(*product.productId);
    } else {
        awaitProductList(product);
    }
}

void BVShop::awaitProductList(const Product& product) {
    waitingProduct_ = product;
    timers_.startTimer(kLoadingProductsTimer, kStoreTimeout, [this] {
        transactions_.giveUpLoading();
        showNotAvailable(std::exchange(waitingProduct_, std::nullopt));
    });
    loadOnlineProducts();
}

void BVShop::resumeWaitingPurchase() {
    timers_.stopTimer(kLoadingProductsTimer);
    if (const std::optional<Product> product = std::exchange(waitingProduct_, std::nullopt)) buyInStore(*product);
}

void BVShop::onTransactionComplete(const std::string& productId, const engine::StoreTransaction& transaction) {
    timers_.stopTimer(kPurchaseTransactionTimer);
    const Product* product = products_.getProductForId(productId);
    if (!product) {
        dialogs_.setActivityIndicator(false);
        // Nothing here can ever grant it, and unfinished the store would deliver it again at every launch.
        transactions_.finishTransaction(transaction);
        throw engine::Error(
            fmt::format("ERROR : BVShop : transactionComplete - product for id {} not found!", productId));
    }
    const std::string purchase = purchaseIdentity(transaction);
    if (grant(*product, purchase)) {
        // A listener that fails must not leave the purchase open, to be granted again, behind an endless indicator.
        core_.runtime.loop().protect([&] { core_.notification.notify(kNotificationDidBuy, *product); });
    }
    tables_.whenStored(lifetime_.guard([this, transaction, purchase, consumable = product->consumable] {
        if (consumable) transactions_.consumePurchase(transaction.productIdentifier);
        transactions_.finishTransaction(transaction);
        // A finish that does not reach the store, or that it loses, has it deliver the purchase again.
        forgetFinishedPurchases({purchase}, true);
    }));
    if (!product->consumable) dialogs_.setActivityIndicator(false);
}

bool BVShop::grant(const Product& product, const std::string& purchase) {
    if (granted_.contains(purchase)) {
        core_.print(fmt::format("BVShop :: {} was granted before the store delivered it again", purchase));
        return false;
    }
    if (!product.consumable && product.limitRestore && products_.getPurchaseCount(product) > 0) {
        core_.print("BVShop :: WARNING :: Purchasing non consumable item more than once");
        return false;
    }
    products_.buyProduct(product, /*fromIAP=*/true);
    granted_.add(purchase);
    return true;
}

void BVShop::onTransactionCancelled(const std::optional<std::string>& productId) {
    timers_.stopTimer(kPurchaseTransactionTimer);
    if (!productId) endRestoreMode();
    const Product* product = productId ? products_.getProductForId(*productId) : nullptr;
    didNotBuy(product ? std::optional(*product) : std::nullopt);
}

void BVShop::restore() {
    if (timers_.hasTimer(kRestoreModeTimer)) return;
    dialogs_.setActivityIndicator(true);
    transactions_.setLogAsRestore(true);
    timers_.startTimer(kRestoreModeTimer, kRestoreModeTime, [this] {
        endRestoreMode();
        dialogs_.setActivityIndicator(false);
    });
    transactions_.restorePurchases();
}

void BVShop::endRestoreMode() {
    timers_.stopTimer(kRestoreModeTimer);
    transactions_.setLogAsRestore(false);
}

void BVShop::displayIAPOffer(const Product& product, const OfferTexts& texts) {
    showOffer(
        texts.title.value_or(i18n_.t("BVShop Alert Title")),
        texts.message.value_or(i18n_.t("BVShop Offer iAP Description")),
        [this, product] {
            analytics_.sendEventHit("BV-IAP Offer", "Refused", product.name);
            didNotBuy(product);
        },
        [this, product] {
            analytics_.sendEventHit("BV-IAP Offer", "Accepted", product.name);
            buyInStore(product);
        });
}

void BVShop::displayCreditsOffer(const Product& product, const OfferTexts& texts, const ShortfallOffer& offer) {
    showOffer(
        texts.title.value_or(i18n_.t("BVShop Offer Credits Title")),
        texts.message.value_or(i18n_.t("BVShop Offer Credits Description")),
        [this, product] {
            analytics_.sendEventHit("BV-Credits Offer", "Refuse", product.name);
            didNotBuy(product);
        },
        [this, product, offer] {
            analytics_.sendEventHit("BV-Credits Offer", "Accept", product.name);
            buyWithCredits(product, offer);
        });
}

void BVShop::unlockProduct(const Product& product) {
    products_.purchaseCreditsForProduct(product);
}

void BVShop::sellWithCredits(const Product& product) {
    if (!products_.hasPurchasedCredits(product)) return;
    products_.sellProduct(product);
    core_.notification.notify(kNotificationDidSell, product);
}

void BVShop::refundWithCredits(const Product& product) {
    if (!products_.hasPurchasedCredits(product) || !products_.hasExtraCredits(product)) return;
    products_.refundProduct(product);
    core_.notification.notify(kNotificationDidRefund, product);
}

std::optional<std::string> BVShop::getLocalizedIAPPrice(std::string_view productId) {
    if (!transactions_.getOnlineProductsList()) loadOnlineProducts();
    const OnlineProduct* online = transactions_.findOnlineProduct(productId);
    return online ? online->localizedPrice : std::nullopt;
}

std::optional<std::string> BVShop::getLocalizedIAPPrice(const Product& product) {
    return product.productId ? getLocalizedIAPPrice(*product.productId) : std::nullopt;
}

std::optional<double> BVShop::getLocalizedIAPPriceValue(const Product& product) const {
    const OnlineProduct* online = product.productId ? transactions_.findOnlineProduct(*product.productId) : nullptr;
    if (online && core_.config.store.apple) return online->price;
    if (online && core_.config.store.google) return priceFromMicros(*online);
    return std::nullopt;
}

void BVShop::logIAPPurchase(const std::string& productId, const Verdict& verdict) {
    std::string action = verdict.isRestore ? "Restore" : "Purchase";
    if (verdict.isError) {
        action += " Unknown";
    } else if (verdict.valid != true) {
        action += " Invalid";
    }
    analytics_.sendEventHit("BV-In App Purchase", action, productId);
    analytics_.sendEventHit("BV-Product", "IAP", productId);
}

void BVShop::logCreditsPurchase(const Product& product) {
    const bool isFree = !product.chargeCredits || product.chargeCredits->empty();
    const CreditAmount price = isFree ? CreditAmount("Free", 0) : product.chargeCredits->front();
    analytics_.sendEventHit("BV-Product", price.name, product.name, price.quantity);
}

void BVShop::didNotBuy(const std::optional<Product>& product) {
    dialogs_.setActivityIndicator(false);
    core_.notification.notify(kNotificationDidNotBuy, product);
}

void BVShop::showNotAvailable(const std::optional<Product>& product) {
    dialogs_.setActivityIndicator(false);
    showAlert("BVShop Error", "BVShop Not Available",
              [this, product] { core_.notification.notify(kNotificationProductNotAvailable, product); });
}

void BVShop::showAlert(std::string_view titleKey, std::string_view messageKey, Callback onClose) {
    dialogs_.showAlert({i18n_.t(titleKey), i18n_.t(messageKey), {i18n_.t("BVShop Confirm")}},
                       lifetime_.guard([onClose = std::move(onClose)](int) { engine::call(onClose); }));
}

void BVShop::showOffer(std::string title, std::string message, Callback onRefuse, Callback onAccept) {
    dialogs_.showAlert(
        {std::move(title), std::move(message), {i18n_.t("BVShop Offer Later"), i18n_.t("BVShop Offer Confirm")}},
        lifetime_.guard([onRefuse = std::move(onRefuse), onAccept = std::move(onAccept)](int button) {
            if (button == 1) onRefuse();
            if (button == 2) onAccept();
        }));
}

}  // namespace bvkit
