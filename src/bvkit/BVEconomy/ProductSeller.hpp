/// What the economy needs of the shop, which stands above it.
#pragma once

#include <optional>
#include <string>

#include "bvkit/BVCore/Signal.hpp"
#include "bvkit/BVEconomy/Product.hpp"

namespace bvkit {

/// A product was granted, for credits or by the store.
inline constexpr Signal<Product> kNotificationDidBuy{"ShopNotificationDidBuy"};

/// What the shop offers in the store when the credits are short.
struct ShortfallOffer {
    /// The name of a catalogue product; the wanted product itself when absent.
    std::optional<std::string> offerIAP;
    std::optional<std::string> offerMSG;
};

class ProductSeller {
public:
    virtual ~ProductSeller() = default;

    /// A purchase that the credits cover is complete, and announced, when this returns.
    virtual void buyWithCredits(const Product& product, const ShortfallOffer& offer) = 0;
};

}  // namespace bvkit
