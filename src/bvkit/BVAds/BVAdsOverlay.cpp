/*
 * Builds a dark backdrop that keeps touches, a close button at the lower right and, when there is
 * a product to sell, a purchase button at the lower left. Which product that is gets settled once,
 * in onCreate(). A tap on the purchase button subscribes to three shop signals and then buys; each
 * signal ends in close(), which the close button calls too.
 */
#include "bvkit/BVAds/BVAdsOverlay.hpp"

#include "bvkit/BVAds/BVAds.hpp"
#include "bvkit/BVAds/Drawn/AdViews.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVEconomy/BVProducts.hpp"
#include "bvkit/BVShop/BVShop.hpp"
#include "bvkit/WidgetButton/WidgetButton.hpp"
#include "engine/scene/Shapes.hpp"

namespace bvkit {

void BVAdsOverlay::onCreate(const engine::SceneParams&) {
    const BVCore& core = services_.core;
    swallowTouches(*add<engine::Rect>(core.screen.center(), core.screen.size(), engine::kBlack.withAlpha(0.85)));
    const std::string image = closeImageFile(core);
    addButton({.style = {.width = 26, .height = 26, .defaultFile = image, .overFile = image},
               .id = "adsOverlayCloseBtn",
               .callbacks = {.onRelease = [this] { close(); }}},
              1);
    if (const Product* product = productToOffer()) addRemoveAdsButton(*product);
}

void BVAdsOverlay::onEnter(const engine::SceneParams&) {
    services_.ads.showFullWebView({0, 0, 320, 320});
}

void BVAdsOverlay::addButton(const WidgetButtonOptions& options, double side) {
    constexpr double kMargin = 5;
    const BVScreenDimensions& screen = services_.core.screen;
    const auto button = add<WidgetButton>(services_.core.runtime.assets(), options);
    // The anchor moves with the side, so a button of whatever width keeps its margin. On a screen
    // 320 wide that starts at 0, side 0 puts the left edge at 5, and side 1 puts the right edge at
    // 5 + 310 = 315.
    button->setAnchor({side, 1});
    button->setPosition(
        {screen.screenLeft + kMargin + side * (screen.screenWidth - 2 * kMargin), screen.screenBottom - kMargin});
}

// The callback keeps a reference to the product, which must therefore outlive the button.
void BVAdsOverlay::addRemoveAdsButton(const Product& product) {
    addButton({.style = {.width = 100,
                         .height = 25,
                         .font = "HelveticaNeue-Bold",
                         .fontSize = 14,
                         .shape = ButtonShape::RoundedRect,
                         .fillColor = ByPressState<Color>{kAdLightGrey, kAdGrey}},
               .id = "adsOverlayRemoveAdsBtn",
               .label = "Remove Ads",
               .callbacks = {.onRelease = [this, &product] { buy(product); }}},
              0);
}

const Product* BVAdsOverlay::productToOffer() const {
    const auto& config = services_.ads.config();
    BVProducts& products = services_.products;
    if (!config || !products.hasCatalogue()) return nullptr;
    const Product* product = products.getProduct(config->removeAdsProductName);
    return product && !products.alreadyBoughtProduct(*product) ? product : nullptr;
}

void BVAdsOverlay::buy(const Product& product) {
    // The shop may answer inside the call.
    const auto closeOn = [this](const auto& signal) {
        outcomes_.push_back(services_.core.notification.registerListener(signal, [this] { close(); }));
    };
    // Drops the subscriptions of an earlier tap; otherwise one answer would call close() once for
    // each tap.
    outcomes_.clear();
    closeOn(kNotificationProductNotAvailable);
    closeOn(kNotificationDidBuy);
    closeOn(kNotificationDidNotBuy);
    services_.shop.buy(&product, {.isIAP = true});
}

void BVAdsOverlay::close() {
    // Ends the subscriptions first, so that a later answer of the shop does not hide an overlay
    // that has come up since.
    outcomes_.clear();
    services_.ads.hideFull();
    services_.scenes.hideOverlay();
}

}  // namespace bvkit
