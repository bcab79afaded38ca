/*
 * Builds the ad from back to front, so that the badge and close button are added after the content
 * and lie above it. A tap on the close button and the back key both lead to close(), whose stop
 * takes the ad off the stage.
 */
#include "bvkit/BVAds/Drawn/FullScreenAd.hpp"

#include "bvkit/BVAds/Drawn/AdViews.hpp"
#include "bvkit/BVContents/BVBackKeyListeners.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Stage.hpp"

namespace bvkit {

FullScreenAd::FullScreenAd(const AdNetworkContext& context, Callback onClosed)
    : BVGameObject(context.core), backKey_(context.backKey), onClosed_(std::move(onClosed)) {
    const BVScreenDimensions& screen = core().screen;
    addBackdrop();
    content_ = add<engine::Group>();
    insert(makeTestBadge(core(), {screen.screenLeft + 44, screen.screenTop + 22}));
    insert(makeCloseButton(core(), [this] { close(); }));
}

void FullScreenAd::addBackdrop() {
    const BVScreenDimensions& screen = core().screen;
    const auto backdrop = add<engine::Rect>(screen.center(), screen.size());
    backdrop->setGradient({.from = kAdGrey, .to = kAdDarkGrey});
    swallowTouches(*backdrop, [this] { onBackgroundTap(); });
}

void FullScreenAd::show() {
    // Needs an ad that is already owned by a shared pointer.
    core().runtime.stage().insert(shared_from_this());
    gameObject_start();
}

void FullScreenAd::onStart() {
    keepUntilStop(backKey_.insertBackKeyListener([this] { close(); }));
}

void FullScreenAd::onStop() {
    // Removal comes first, so the callback finds this ad gone from the stage.
    removeSelf();
    engine::call(onClosed_);
}

}  // namespace bvkit
