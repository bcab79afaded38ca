/*
 * Sells levels as repeated purchases of one product and derives the current level from the
 * purchase count, so no level is stored here. The next level's price is put on `product_` before
 * the shop or the affordability check sees it. A purchase comes back through the `didBuy_`
 * listener, which announces the upgrade.
 */
#include "bvkit/BVEconomy/BVUpgradables.hpp"

#include "bvkit/BVCore/BVNotification.hpp"
#include "bvkit/BVEconomy/BVProducts.hpp"

namespace bvkit {
namespace {

int listedLevels(const UpgradablePricing& pricing) {
    const auto* listed = std::get_if<std::vector<PriceTable>>(&pricing.chargeCredits);
    // A single table or a formula lists no levels, so such pricing needs an explicit `maxLevel`
    // before any level can be sold.
    return listed ? static_cast<int>(listed->size()) : 0;
}

std::optional<CreditList> priceIn(const PriceTable& table, std::string_view currency) {
    const auto found = table.find(currency);
    return found == table.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

UpgradableLevels::UpgradableLevels(const UpgradableServices& services, std::string name, UpgradablePricing pricing)
    : services_(services),
      pricing_(std::move(pricing)),
      product_{.name = std::move(name), .consumable = true, .disableAnalytics = pricing_.disableAnalytics},
      maxLevel_(pricing_.maxLevel.value_or(listedLevels(pricing_))) {
    didBuy_ = services_.notification.registerListener(kNotificationDidBuy, [this](const Product& bought) {
        // Compared by name, because `upgrade` hands the shop a copy of the product. Each
        // upgradable of that name announces the purchase, whichever of them made it.
        if (bought.name == product_.name) services_.notification.notify(kBVUpgradableDidUpgradeNotification, this);
    });
}

int UpgradableLevels::getLevel() const {
    return services_.products.getPurchaseCount(product_) + 1;
}

void UpgradableLevels::resetLevel() {
    services_.products.resetPurchaseCount(product_);
}

std::optional<CreditList> UpgradableLevels::getPriceForLevel(int level, std::string_view currency) const {
    if (level > maxLevel_) return std::nullopt;
    const auto& prices = pricing_.chargeCredits;
    if (const auto* formula = std::get_if<PriceFunction>(&prices)) return (*formula)(*this, currency, level);
    if (const auto* always = std::get_if<PriceTable>(&prices)) return priceIn(*always, currency);
    // The highest level may be set beyond the end of the list, hence this second check. Levels
    // count from 1, so a first upgrade, to level 2, uses the entry at index 1.
    if (level < 1 || level > listedLevels(pricing_)) return std::nullopt;
    return priceIn(std::get<std::vector<PriceTable>>(prices)[level - 1], currency);
}

std::optional<CreditList> UpgradableLevels::getNextLevelPrice(std::string_view currency) const {
    return getPriceForLevel(getLevel() + 1, currency);
}

bool UpgradableLevels::priceNextLevel(std::string_view currency) {
    if (getLevel() >= maxLevel_) return false;
    // The price is empty when the level isn't sold in this currency; the result still says that
    // there is a next level.
    product_.chargeCredits = getNextLevelPrice(currency);
    return true;
}

bool UpgradableLevels::canUpgradeWithCurrency(std::string_view currency) {
    return priceNextLevel(currency) && services_.products.canBuyProductWithCredits(product_);
}

bool UpgradableLevels::upgrade(std::string_view currency, const ShortfallOffer& offer) {
    if (!priceNextLevel(currency)) return false;
    // Copies, because the shop's listeners may price this upgradable again, or destroy it.
    const Product product = product_;
    const UpgradableServices services = services_;
    // From here on only locals are used. Success is read from a rise in the purchase count.
    const int before = services.products.getPurchaseCount(product);
    services.shop.buyWithCredits(product, offer);
    return services.products.getPurchaseCount(product) > before;
}

}  // namespace bvkit
