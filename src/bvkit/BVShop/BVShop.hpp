/// The one entry through which products are bought.
#pragma once

#include "bvkit/BVEconomy/ProductSeller.hpp"

namespace bvkit {

class BVCore;
class BVProducts;

class BVShop final : public ProductSeller {
public:
    BVShop(BVCore& core, BVProducts& products) : core_(core), products_(products) {}

    void buyWithCredits(const Product& product, const ShortfallOffer& offer) override;

private:
    BVCore& core_;
    BVProducts& products_;
};

}  // namespace bvkit
