/// An item that is bought level by level. Its level is the purchase count of a product of its own name, plus one, so
/// two upgradables of one name are the same item.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "bvkit/BVEconomy/ProductSeller.hpp"
#include "engine/core/Subscription.hpp"

namespace bvkit {

class BVNotification;
class BVProducts;
class UpgradableLevels;

inline constexpr Signal<const UpgradableLevels*> kBVUpgradableDidUpgradeNotification{
    "kBVUpgradableDidUpgradeNotification"};

/// Currency to the price in that currency.
using PriceTable = std::map<std::string, CreditList, std::less<>>;
using PriceFunction =
    std::function<std::optional<CreditList>(const UpgradableLevels&, std::string_view currency, int level)>;

struct UpgradablePricing {
    /// One table for every level, a table for each level, or a formula.
    std::variant<PriceTable, std::vector<PriceTable>, PriceFunction> chargeCredits;
    /// By default the number of listed levels.
    std::optional<int> maxLevel;
    bool disableAnalytics = true;
};

struct UpgradableServices {
    BVNotification& notification;
    BVProducts& products;
    ProductSeller& shop;
};

/// The levels and prices of an upgradable, whatever it says about itself.
class UpgradableLevels {
public:
    UpgradableLevels(const UpgradableServices& services, std::string name, UpgradablePricing pricing);
    UpgradableLevels(const UpgradableLevels&) = delete;
    UpgradableLevels& operator=(const UpgradableLevels&) = delete;

    const std::string& name() const { return product_.name; }
    const Product& product() const { return product_; }

    /// 1 until it is first bought.
    int getLevel() const;
    int getMaxLevel() const { return maxLevel_; }
    void resetLevel();

    // Nothing above the highest level, or in a currency for which it is not sold.
    std::optional<CreditList> getPriceForLevel(int level, std::string_view currency) const;
    std::optional<CreditList> getNextLevelPrice(std::string_view currency) const;

    bool canUpgradeWithCurrency(std::string_view currency);
    /// Gives whether the purchase was made.
    bool upgrade(std::string_view currency, const ShortfallOffer& offer = {});

private:
    /// Puts the next level's price on the product; false when there is no next level.
    bool priceNextLevel(std::string_view currency);

    UpgradableServices services_;
    UpgradablePricing pricing_;
    Product product_;
    int maxLevel_;
    engine::Subscription didBuy_;
};

template <typename Info>
struct UpgradableConfiguration {
    using InfoFunction = std::function<Info(const UpgradableLevels&, int level)>;

    UpgradablePricing pricing;
    /// One record for every level, a record for each level, or a function.
    std::variant<Info, std::vector<Info>, InfoFunction> info;
};

/// `Info` is what the game tells about a level.
template <typename Info>
class BVUpgradables final : public UpgradableLevels {
public:
    using Configuration = UpgradableConfiguration<Info>;

    BVUpgradables(const UpgradableServices& services, std::string name, Configuration configuration)
        : UpgradableLevels(services, std::move(name), std::move(configuration.pricing)),
          info_(std::move(configuration.info)) {}

    /// Nothing above the highest level; an empty record for a level that the list lacks.
    std::optional<Info> getInfoForLevel(int level) const {
        if (level > getMaxLevel()) return std::nullopt;
        if (const auto* always = std::get_if<Info>(&info_)) return *always;
        if (const auto* listed = std::get_if<std::vector<Info>>(&info_)) {
            return level >= 1 && level <= std::ssize(*listed) ? (*listed)[level - 1] : Info{};
        }
        return std::get<typename Configuration::InfoFunction>(info_)(*this, level);
    }
    std::optional<Info> getLevelInfo() const { return getInfoForLevel(getLevel()); }
    std::optional<Info> getNextLevelInfo() const { return getInfoForLevel(getLevel() + 1); }

private:
    decltype(Configuration::info) info_;
};

}  // namespace bvkit
