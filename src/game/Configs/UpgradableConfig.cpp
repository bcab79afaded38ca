/*
 * Joins a model's fixed facts with its tuned numbers into the configuration of one upgradable in
 * one currency. kindOf gathers what differs between the item types, and the counting, naming and
 * configuring functions all go through it. upgradableConfig checks the model, fills in the yield
 * and attaches a price function that runs later and still reads the tuning.
 */
#include "game/Configs/UpgradableConfig.hpp"

#include <fmt/format.h>

#include "game/BVConfig/BVCreditsConfig.hpp"
#include "game/Configs/UpgradablesInfo.hpp"

namespace game {
namespace {

constexpr int kMaxLevel = 99999;

struct Kind {
    std::string_view word;
    // A pointer to member, so that a kind can be described without a Tuning at hand, as
    // getTotalModels and upgradableName do.
    UpgradableTuning Tuning::*tuning;
    std::size_t models;
    UpgradableInfo (*infoAt)(std::size_t position);
};

UpgradableInfo partyInfo(std::size_t position) {
    const PartyModelInfo& model = PartyUpgradablesInfo::info()[position];
    return {.name = model.name, .iconName = model.iconName, .sound = model.sound};
}

UpgradableInfo tapInfo(std::size_t position) {
    const TapModelInfo& model = TapUpgradablesInfo::info()[position];
    return {.name = model.name, .iconName = model.iconName};
}

// Every van is marked dontReset, whereas hardCurrencyOnly follows the table. That flag merely
// travels in the information; the prices here do not look at it.
UpgradableInfo capacityInfo(std::size_t position) {
    const CapacityModelInfo& van = CapacityUpgradablesInfo::info()[position];
    return {.name = van.name, .iconName = van.iconName, .hardCurrencyOnly = van.hardCurrencyOnly, .dontReset = true};
}

// A powerup throws, and so do the functions that look up its kind.
Kind kindOf(ItemType type) {
    switch (type) {
        case ItemType::PartyUpgradable:
            return {"PartyUpgradable", &Tuning::party, PartyUpgradablesInfo::info().size(), partyInfo};
        case ItemType::TapUpgradable:
            return {"TapUpgradable", &Tuning::tap, TapUpgradablesInfo::info().size(), tapInfo};
        case ItemType::CapacityUpgradable:
            return {"CapacityUpgradable", &Tuning::capacity, CapacityUpgradablesInfo::info().size(), capacityInfo};
        case ItemType::Powerup: break;
    }
    throw engine::Error("ERROR : UpgradableConfig - a powerup is no upgradable");
}

/// Whatever level is asked for, the price is that of the next unit.
bvkit::PriceFunction nextUnitPrice(const UpgradableTuning& tuning, Currency currency, int model) {
    // Captures the tuning by reference, so prices are computed from the live object at each call.
    return [&tuning, currency, model](const bvkit::UpgradableLevels& upgradable, std::string_view credit,
                                      int) -> std::optional<bvkit::CreditList> {
        // An upgradable is sold for one credit; a question about another gets no price.
        if (credit != creditOf(currency)) return std::nullopt;
        // The level is one above the units bought: at level 1 the price function gets 0, and the
        // soft level factor becomes 1.
        const int bought = upgradable.getLevel() - 1;
        return bvkit::CreditList{
            {credit, currency == Currency::Soft ? tuning.softPrice(model, bought) : tuning.hardPrice(model, bought)}};
    };
}

}  // namespace

std::string_view creditOf(Currency currency) {
    return currency == Currency::Soft ? kCreditSoftCurrency : kCreditHardCurrency;
}

int getTotalModels(ItemType type) {
    return static_cast<int>(kindOf(type).models);
}

// Hard, TapUpgradable and 3 give "HardTapUpgradable_3". Changing a prefix or a kind's word would
// cut the link to saved purchases.
std::string upgradableName(ItemType type, Currency currency, int model) {
    return fmt::format("{}{}_{}", currency == Currency::Soft ? "Soft" : "Hard", kindOf(type).word, model);
}

std::optional<Upgradable::Configuration> upgradableConfig(const Tuning& tuning, ItemType type, Currency currency,
                                                          int model) {
    // Must come before infoAt, which indexes a table without a check of its own. Model 1 is
    // position 0.
    if (model < 1 || model > getTotalModels(type)) return std::nullopt;
    const Kind kind = kindOf(type);
    const UpgradableTuning& numbers = tuning.*kind.tuning;
    UpgradableInfo info = kind.infoAt(model - 1);
    info.coinsPerSecond = numbers.values.at(model - 1);
    return Upgradable::Configuration{
        .pricing = {.chargeCredits = nextUnitPrice(numbers, currency, model), .maxLevel = kMaxLevel}, .info = info};
}

}  // namespace game
