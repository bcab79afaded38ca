#include "bvkit/BVShop/BVShop.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVEconomy/BVProducts.hpp"

namespace bvkit {

void BVShop::buyWithCredits(const Product& product, const ShortfallOffer&) {
    if (!products_.hasEnoughChargedCredits(product)) return;
    products_.buyProduct(product);
    core_.notification.notify(kNotificationDidBuy, product);
}

}  // namespace bvkit
