/*
 * Picks the content area by the screen's shape: a fixed one up to 1.77 : 1, and a clamped one that
 * fills taller screens.
 */
#include "game/DisplayConfig.hpp"

#include <algorithm>

namespace game {
namespace {

constexpr engine::Size kSmallest{320, 480};
constexpr engine::Size kLargest{384, 568};
constexpr double kTallRatio = 1.77;

}  // namespace

engine::DisplayConfig displayConfig(engine::Size pixels) {
    engine::DisplayConfig config{.content = kSmallest, .imageVariants = {{"-ipad", 1.5, 2}, {"-ipadhd", 4, 4}}};
    if (pixels.height / pixels.width > kTallRatio) {
        // The larger factor brings both sides to at least the smallest area. A 640 x 1136 screen
        // has factors 0.5 and about 0.42; 0.5 gives 320 x 568.
        const double unitsPerPixel = std::max(kSmallest.width / pixels.width, kSmallest.height / pixels.height);
        config.content = {std::clamp(pixels.width * unitsPerPixel, kSmallest.width, kLargest.width),
                          std::clamp(pixels.height * unitsPerPixel, kSmallest.height, kLargest.height)};
        config.scale = engine::ScaleMode::ZoomStretch;
    }
    return config;
}

}  // namespace game
