/*
 * Builds a screen that blocks touches, shows a launch image with an indicator above it, and
 * finishes itself after a set time. The constructor inserts the lock, then the image, then the
 * indicator, and that order is their order on screen. The image is the first one from
 * launchImageCandidates that the assets really hold. The timer does not run until the content is
 * started.
 */
#include "bvkit/BVContents/BVContentLoading.hpp"

#include <algorithm>

#include "bvkit/BVContents/BVTouchLocker.hpp"
#include "engine/render/Display.hpp"
#include "engine/scene/Sprite.hpp"

namespace bvkit {
namespace {

constexpr Size kPhone{320, 480};
constexpr Size kTallPhone{320, 568};
constexpr Size kTablet{360, 480};
constexpr Size kTurnedTablet{480, 360};

class Indicator final : public engine::Sprite, public BVGameObject {
public:
    // The last frame name is listed twice, so that picture is held for two shares of the loop
    // before it begins again.
    explicit Indicator(BVCore& core)
        : Sprite(
              core.runtime.loop(),
              core.runtime.assets().sheet(core.config.libAssetsFolder + "BVContentLoading/BVContentLoading-sheet.png"),
              {{.name = "loop",
                .frames = {"loading1", "loading2", "loading3", "loading4", "loading4"},
                .time = 700ms}}),
          BVGameObject(core) {}

private:
    void onStart() override { play(); }
};

std::vector<LaunchImage> phoneImages(bool android, double longerSide, bool dense) {
    const LaunchImage tall{"Default-568h@2x.png", kTallPhone};
    const LaunchImage plain{"Default~iphone.png", kPhone};
    const LaunchImage doubled{"Default@2x~iphone.png", kPhone};
    if (android) {
        // A 320 by 533 screen tries the tall image first and falls back to the two 480 high ones.
        if (longerSide > kPhone.height) return {tall, {"Default.png", kPhone}, plain};
        return {{"Default.png", kPhone}, plain};
    }
    // The match is exact: a longer side of 568 gets the tall image, while any other length gets
    // one candidate chosen by density.
    if (longerSide == kTallPhone.height) return {tall, doubled};
    return {dense ? doubled : plain};
}

std::vector<LaunchImage> tabletImages(bool landscape, bool dense) {
    // These pictures are already wider than high, so they keep a rotation of 0.
    if (landscape) return {{dense ? "Default-Landscape@2x~ipad.png" : "Default-Landscape~ipad.png", kTurnedTablet}};
    // The last candidate is a phone picture, stretched to the tablet's 360 by 480.
    return {{dense ? "Default-Portrait@2x~ipad.png" : "Default-Portrait~ipad.png", kTablet},
            {dense ? "Default@2x~ipad.png" : "Default~ipad.png", kTablet},
            {dense ? "Default@2x~iphone.png" : "Default~iphone.png", kTablet}};
}

}  // namespace

std::vector<LaunchImage> launchImageCandidates(const BVPlatform& platform, Size screen, double contentScale) {
    const bool landscape = screen.width > screen.height;
    // Fewer content units per pixel means a finer screen: 320 units across 640 pixels give 0.5,
    // which counts as dense.
    const bool dense = contentScale <= 0.5;
    // Whatever is neither Android nor an iOS phone takes the tablet images, so a platform with
    // neither flag set does too.
    if (!platform.android && (!platform.ios || platform.iPad)) return tabletImages(landscape, dense);

    std::vector<LaunchImage> images = phoneImages(platform.android, std::max(screen.width, screen.height), dense);
    for (LaunchImage& image : images) {
        // Phone pictures are upright. Their size is given before the turn, so a 320 by 480 image
        // covers 480 by 320 in landscape.
        image.rotation = landscape ? -90 : 0;
    }
    return images;
}

BVContentLoading::BVContentLoading(BVContentStack& contentStack, Params params)
    : BVContent(contentStack), params_(std::move(params)) {
    const BVScreenDimensions& screen = core().screen;
    // The lock has to go in first: it covers what lies below it, and the image and indicator are
    // meant to be above.
    lockGlobalTouch(*this, screen, kScreenMargin);
    addLaunchImage();

    const Ref<Node> indicator = params_.loadingBuilder ? params_.loadingBuilder() : std::make_shared<Indicator>(core());
    // A builder may return null, which leaves the screen without an indicator.
    if (!indicator) return;
    insert(indicator);
    indicator->setPosition(
        {params_.loadingX.value_or(screen.centerX), params_.loadingY.value_or(screen.centerY + 100)});
    // Inserting the node only displays it. A custom indicator that is also a game object must be
    // registered here as well, or it would not start and stop with the screen.
    if (auto* gameObject = dynamic_cast<BVGameObject*>(indicator.get())) gameObject_insert(*gameObject);
}

void BVContentLoading::addLaunchImage() {
    engine::Assets& assets = core().runtime.assets();
    const double contentScale = core().runtime.display().contentScaleX();
    for (const LaunchImage& candidate : launchImageCandidates(core().platform, core().screen.size(), contentScale)) {
        // When none of the candidates exists, the screen is shown without a launch image.
        if (!assets.hasImage(candidate.file)) continue;
        const auto image = add<engine::Image>(assets.image(candidate.file));
        image->setSize(candidate.size);
        image->setRotation(candidate.rotation);
        image->setPosition(core().screen.center());
        return;
    }
}

void BVContentLoading::onStart() {
    activate();
    startTimer(params_.loadingTime, [this] { finish(params_.callback); });
}

}  // namespace bvkit
