/// The one way to buy a product, with credits or in the build's store. Outcomes are announced by the signals of
/// ShopSignals.hpp.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVCore/BVTimer.hpp"
#include "bvkit/BVShop/BVShopTransaction.hpp"
#include "bvkit/BVShop/GrantedPurchases.hpp"
#include "bvkit/BVShop/ShopSignals.hpp"
#include "engine/core/Subscription.hpp"

namespace bvkit {

struct BuyOptions {
    /// In the store; otherwise with credits.
    bool isIAP = false;
    ShortfallOffer offer;
    /// The caller blocks the interface itself, so no activity indicator is shown while the store is awaited.
    bool blockInterface = false;
};

/// What an offer's alert says in place of its usual texts.
struct OfferTexts {
    std::optional<std::string> message;
    std::optional<std::string> title;
};

class BVShop final : public ProductSeller {
public:
    /// Asks the store for the catalogue's products.
    BVShop(const ShopServices& services, const BVShopConfig& config);

    /// Refuses a non-consumable that is owned; null is not available. A purchase in the store is granted on the
    /// store's word, even after its time-out, and once only: the store is told that it is finished, or it is consumed,
    /// when the grant is on the disk, and until then the store delivers it again, also at the next launch.
    void buy(const Product* product, const BuyOptions& options = {});
    void buyWithCredits(const Product& product, const ShortfallOffer& offer) override;
    /// Asks the store at most once in ten seconds. What it restores arrives like a purchase.
    void restore();

    void displayIAPOffer(const Product& product, const OfferTexts& texts = {});
    void displayCreditsOffer(const Product& product, const OfferTexts& texts = {}, const ShortfallOffer& offer = {});

    /// Grants the credits, without charge, count or signal.
    void unlockProduct(const Product& product);
    // Each does nothing unless the player still holds what it takes back.
    void sellWithCredits(const Product& product);
    void refundWithCredits(const Product& product);

    /// Nothing while the store has not answered; it is then asked again.
    std::optional<std::string> getLocalizedIAPPrice(std::string_view productId);
    std::optional<std::string> getLocalizedIAPPrice(const Product& product);
    std::optional<double> getLocalizedIAPPriceValue(const Product& product) const;

    BVShopTransaction& transactions() { return transactions_; }

private:
    /// Drops the entries of `purchases` that the store no longer lists as unfinished, once it says which those are. A
    /// store that cannot tell is believed when the game has `finishedJustNow` told it that they are finished.
    void forgetFinishedPurchases(const GrantedPurchases::Purchases& purchases, bool finishedJustNow);
    void loadOnlineProducts();
    void buyInStore(const Product& product, bool blockInterface = false);
    void awaitProductList(const Product& product);
    void resumeWaitingPurchase();
    void onTransactionComplete(const std::string& productId, const engine::StoreTransaction& transaction);
    /// Grants `purchase` (`purchaseIdentity`) unless it was granted already; gives whether it did.
    bool grant(const Product& product, const std::string& purchase);
    void onTransactionCancelled(const std::optional<std::string>& productId);
    void logIAPPurchase(const std::string& productId, const Verdict& verdict);
    void logCreditsPurchase(const Product& product);
    void endRestoreMode();

    void didNotBuy(const std::optional<Product>& product);
    void showNotAvailable(const std::optional<Product>& product);
    void showAlert(std::string_view titleKey, std::string_view messageKey, engine::Callback onClose = {});
    /// "Later" or the offer; a dismissed alert calls neither.
    void showOffer(std::string title, std::string message, engine::Callback onRefuse, engine::Callback onAccept);

    BVCore& core_;
    BVProducts& products_;
    BVAnalytics& analytics_;
    BVI18n& i18n_;
    engine::Dialogs& dialogs_;
    BVTableToDisk& tables_;
    GrantedPurchases granted_;
    BVShopTransaction transactions_;
    /// The one whose purchase waits for the store's product list.
    std::optional<Product> waitingProduct_;
    TimerControls timers_;
    std::vector<engine::Subscription> subscriptions_;
    engine::Lifetime lifetime_;
};

}  // namespace bvkit
