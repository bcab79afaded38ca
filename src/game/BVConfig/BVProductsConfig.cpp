/*
 * Assembles the product catalogue from three kinds of entry: store products with an identifier,
 * offers inside the game, and relics paid for with Time Tokens. Small helpers fill in what each
 * kind has in common, so an entry in the list states only its name, goods and price.
 */
#include "game/BVConfig/BVProductsConfig.hpp"

#include <fmt/format.h>

#include "game/BVConfig/BVCreditsConfig.hpp"

namespace game {

using bvkit::CreditList;
using bvkit::Product;

namespace {

// Grants one unit of the relic's own credit and charges the Time Tokens. It has no productId,
// because the store plays no part.
Product relic(std::string_view name, std::string_view credit, double timeTokens) {
    return {.name = std::string(name),
            .purchaseCredits = {{credit, 1}},
            .chargeCredits = CreditList{{kCreditPremiumCurrency, timeTokens}}};
}

}  // namespace

bvkit::BVProductsConfig productsConfig(std::string_view bundleId, double diamondsForSharing) {
    // Passed as the extra of the other store products, so that any purchase there also grants
    // kCreditNoAds.
    const CreditList noAds{{kCreditNoAds, 1}};
    // Only the identifier is composed: bundleId "app" and id "guide" give "app.iap.guide".
    // chargeCredits stays unset, unlike the explicitly empty list of the free sharing product. The
    // lists are taken by value, so moving them leaves noAds intact for the next call.
    const auto inStore = [bundleId](std::string_view name, std::string_view id, CreditList goods, CreditList extras) {
        return Product{.name = std::string(name),
                       .purchaseCredits = std::move(goods),
                       .extraCredits = std::move(extras),
                       .productId = fmt::format("{}.iap.{}", bundleId, id)};
    };
    const auto diamondPack = [&](std::string_view name, std::string_view id, double diamonds) {
        Product pack = inStore(name, id, {{kCreditHardCurrency, diamonds}}, noAds);
        // Marks the pack as one that can be bought repeatedly, unlike the lasting goods.
        pack.consumable = true;
        return pack;
    };
    return {
        inStore(kProductRemoveAds, "removeads", noAds, {}),
        inStore(kProductFasterGrowthSoftCurrency, "doubleincome", {{kCreditFasterGrowth, 1}}, noAds),
        inStore(kProductPartyGuide, "guide", {}, noAds),
        diamondPack(kProductHardCurrencyPack1, "hardcurrency.pack1", 10),
        diamondPack(kProductHardCurrencyPack2, "hardcurrency.pack2", 30),
        diamondPack(kProductHardCurrencyPack3, "hardcurrency.pack3", 70),
        diamondPack(kProductHardCurrencyPack4, "hardcurrency.pack4", 160),
        diamondPack(kProductHardCurrencyPack5, "hardcurrency.pack5", 500),
        {.name = std::string(kProductHardCurrencyPackFreeFromFacebookShare),
         .purchaseCredits = {{kCreditFacebookOffer, 1}},
         .extraCredits = {{kCreditHardCurrency, diamondsForSharing}},
         .chargeCredits = CreditList{}},
        {.name = std::string(kProductVideoOffer),
         .chargeCredits = CreditList{{kCreditVideoOffer, 1}},
         .consumable = true},
        relic(kProductRelicBoots, "kCreditRelicBoots", 10),
        relic(kProductRelicMask, "kCreditRelicMask", 17),
        relic(kProductRelicHarp, "kCreditRelicHarp", 20),
        relic(kProductRelicChocolate, "kCreditRelicChocolate", 30),
        relic(kProductRelicIdol, "kCreditRelicIdol", 45),
        relic(kProductRelicGlasses, "kCreditRelicGlasses", 75),
        relic(kProductRelicBox, "kCreditRelicBox", 105),
        relic(kProductRelicDrink, "kCreditRelicDrink", 150),
        relic(kProductRelicScepter, "kCreditRelicScepter", 300),
    };
}

}  // namespace game
