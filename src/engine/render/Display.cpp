/*
 * Fixes the scale and offset from content units to pixels in the constructor, and derives the
 * visible area and the choice of image variants from them.
 */
#include "engine/render/Display.hpp"

#include <algorithm>
#include <functional>

namespace engine {

Display::Display(DisplayConfig config, Size pixels) : config_(std::move(config)), pixels_(pixels) {
    toPixels_.a = pixels.width / config_.content.width;
    toPixels_.d = pixels.height / config_.content.height;
    if (config_.scale == ScaleMode::ZoomStretch) return;
    // The smaller scale fits both ways, and half of what is left becomes the margin. Content of
    // 320 x 480 on 640 x 1136 pixels gets scale 2 and ty = (1136 - 960) / 2 = 88, which
    // `visibleBounds` reports as 44 units above and below.
    const double scale = toPixels_.a = toPixels_.d = std::min(toPixels_.a, toPixels_.d);
    toPixels_.tx = (pixels.width - config_.content.width * scale) / 2;
    toPixels_.ty = (pixels.height - config_.content.height * scale) / 2;
}

Bounds Display::visibleBounds() const {
    const Point margin{toPixels_.tx / toPixels_.a, toPixels_.ty / toPixels_.d};
    return {0 - margin.x, 0 - margin.y, config_.content.width + margin.x, config_.content.height + margin.y};
}

std::vector<ImageVariant> Display::usableVariants() const {
    std::vector<ImageVariant> variants = config_.imageVariants;
    std::erase_if(variants, [this](const ImageVariant& variant) { return variant.minimumScale > toPixels_.a; });
    std::ranges::sort(variants, std::greater{}, &ImageVariant::minimumScale);
    return variants;
}

}  // namespace engine
