/*
 * Draws a 320 by 50 test banner on the stage, replacing the one it showed before, and reports
 * success at once. A touch that ends on it suspends the application through the event loop and
 * opens the website.
 */
#include "bvkit/BVAds/Drawn/BVDummyBanner.hpp"

#include "bvkit/BVAds/Drawn/AdViews.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Stage.hpp"

namespace bvkit {

void BVDummyBanner::showBanner(Point position, Point anchor, BannerReport report) {
    constexpr Size kSize{320, 50};
    constexpr Point kMiddle{kSize.width / 2, kSize.height / 2};
    BVCore& core = context_.core;
    hideBanner();

    const auto banner = core.runtime.stage().add<engine::Group>();
    // The children are laid out from the top left corner, so the anchor is turned into an offset:
    // position {160, 480} with anchor {0.5, 1} puts that corner at {0, 430}.
    banner->setPosition(position - Point{anchor.x * kSize.width, anchor.y * kSize.height});
    banner->add<engine::Rect>(kMiddle, kSize)->setGradient({.from = kAdGrey, .to = kAdDarkGrey});
    banner->insert(makeAdText(core, "Dummy Banner Ad", kMiddle, 17, engine::kWhite));
    banner->insert(makeTestBadge(core, {42, kMiddle.y}));
    swallowTouches(*banner, [this] { follow(); });
    banner_ = banner;
    report(true, std::string(kName));
}

void BVDummyBanner::follow() {
    // As a real banner does by leaving the application.
    context_.core.runtime.loop().dispatch(engine::SystemEvent{.type = engine::SystemEvent::Type::Suspend});
    openInBrowser(context_.core, context_.website);
}

}  // namespace bvkit
