/*
 * Covers the stage with a launch image and a progress bar, then enters a scene once the bar is
 * full. The scene is loaded before the cover goes up, and the bar's tween carries the callback
 * that hides the cover and enters it. All that is displayed hangs in group_, so removing that one
 * group takes the screen away. The bar follows a fixed time and does not measure loading progress.
 */
#include "bvkit/BVContents/BVLoadingScreen.hpp"

#include <vector>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/render/Display.hpp"
#include "engine/scene/Image.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Stage.hpp"
#include "engine/scene/Text.hpp"
#include "engine/scene/Tweens.hpp"

namespace bvkit {
namespace {

constexpr Color kBarColor = Color::gray(0.86);
constexpr double kCornerRadius = 8;
constexpr Size kTrack{200, 15};

// Has no rotation, unlike the struct of the same name used by BVContentLoading; addBackground
// decides the turn for the chosen image.
struct LaunchImage {
    std::string_view file;
    Size size;
};

using LaunchImages = std::vector<LaunchImage>;

constexpr LaunchImage kTall{"Default-568h@2x.png", {320, 568}};
constexpr LaunchImage kPlain{"Default.png", {320, 480}};
constexpr LaunchImage kPhone{"Default~iphone.png", {320, 480}};
constexpr LaunchImage kDensePhone{"Default@2x~iphone.png", {320, 480}};

LaunchImages androidImages(double length, bool landscape) {
    LaunchImages images{kPlain};
    // The tall image goes in front, because the first existing one wins. An upright screen 533
    // long gives tall, plain, phone; in landscape the phone image is left out.
    if (length > 480) images.insert(images.begin(), kTall);
    if (!landscape) images.push_back(kPhone);
    return images;
}

LaunchImages iosPhoneImages(double length, bool landscape, bool dense) {
    // Lengths other than 568 get a single image chosen by density. At 568 the density is not
    // looked at.
    if (length != 568) return {dense ? kDensePhone : kPhone};
    return landscape ? LaunchImages{kTall} : LaunchImages{kTall, kDensePhone};
}

LaunchImages tabletImages(bool landscape, bool dense) {
    constexpr Size kUpright{360, 480};
    if (landscape) return {{dense ? "Default-Landscape@2x~ipad.png" : "Default-Landscape~ipad.png", {480, 360}}};
    // The list runs from the most fitting picture to a phone picture stretched to the tablet's
    // size.
    return {{dense ? "Default-Portrait@2x~ipad.png" : "Default-Portrait~ipad.png", kUpright},
            {dense ? "Default@2x~ipad.png" : "Default~ipad.png", kUpright},
            {dense ? kDensePhone.file : kPhone.file, kUpright}};
}

}  // namespace

void BVLoadingScreen::gotoSceneWithLoading(const std::string& target, const LoadingScreenParams& params) {
    // Other platforms enter the scene directly, without a cover or a wait.
    if (!core_.platform.ios && !core_.platform.android) return scenes_.gotoScene(target, params.scene);
    // First, so that an unknown name throws before the screen is covered.
    scenes_.loadScene(target, engine::SceneManager::View::Defer, params.scene);
    // Target and scene parameters are copied into the callback, since it runs long after this call
    // and its reference arguments have ended.
    show(params, [this, target, scene = params.scene] {
        hideLoadingScreen();
        scenes_.gotoScene(target, scene);
    });
}

void BVLoadingScreen::show(const LoadingScreenParams& params, Callback whenFull) {
    // group_ is about to be overwritten. Without this, an earlier screen would stay on the stage
    // with no handle left to remove it by.
    hideLoadingScreen();
    group_ = core_.runtime.stage().add<engine::Group>();
    addBackground();
    addBar(params, std::move(whenFull));
}

void BVLoadingScreen::addBackground() {
    const BVPlatform& platform = core_.platform;
    const bool landscape = core_.screen.screenWidth > core_.screen.screenHeight;
    const double length = std::max(core_.screen.screenWidth, core_.screen.screenHeight);
    const bool dense = core_.runtime.display().contentScaleX() <= 0.5;
    // All Android devices count as phones here, whatever their size, while platforms other than
    // iOS and Android count as tablets.
    const bool phone = platform.android || (platform.ios && !platform.iPad);
    const LaunchImages images = !phone             ? tabletImages(landscape, dense)
                                : platform.android ? androidImages(length, landscape)
                                                   : iosPhoneImages(length, landscape, dense);
    for (const auto& [file, size] : images) {
        // If no file exists, the loop ends without an image and the bar stands alone.
        if (!core_.runtime.assets().hasImage(file)) continue;
        const auto image = group_->add<engine::Image>(core_.runtime.assets().image(file));
        image->setSize(size);
        image->setPosition(core_.screen.center());
        // Phone pictures are upright and need a quarter turn in landscape; the tablet list already
        // has pictures in both orientations.
        image->setRotation(phone && landscape ? -90 : 0);
        return;
    }
}

void BVLoadingScreen::addBar(const LoadingScreenParams& params, Callback whenFull) {
    const auto bar = group_->add<engine::Group>();
    bar->setPosition({params.barX.value_or(core_.screen.centerX), params.barY.value_or(core_.screen.centerY + 100)});
    // The grey plate is 204 by 20 and the white track on it 200 by 15, which leaves a frame of 2
    // at the sides and 2.5 above and below.
    bar->add<engine::Rect>(Point{}, Size{204, 20}, kBarColor, kCornerRadius);
    bar->add<engine::Rect>(Point{}, kTrack, engine::kWhite, kCornerRadius);
    const auto fill = bar->add<engine::Rect>(Point{-98, 0}, Size{10, kTrack.height}, kBarColor, kCornerRadius);
    bar->add<engine::Text>(
        core_.runtime.assets(),
        engine::TextOptions{.text = "Loading...", .font = params.textFont, .fontSize = 11, .color = Color::gray(0.29)});

    engine::Tweens& tweens = core_.runtime.tweens();
    tweens.from(*bar, {.alpha = 0, .time = 250ms});
    // The fill is placed by its centre, so x and width must change together for it to grow to the
    // right. Its right edge runs from -93 (-98 + 5) to 100, the end of the track. With an empty
    // callback nothing follows, and the screen stays up.
    tweens.to(*fill, {.x = 0, .width = kTrack.width, .time = params.loadTime, .onComplete = std::move(whenFull)});
}

}  // namespace bvkit
