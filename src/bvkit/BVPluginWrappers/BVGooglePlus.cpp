#include "bvkit/BVPluginWrappers/BVGooglePlus.hpp"

#include "engine/device/Device.hpp"
#include "engine/device/PlusOne.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Stage.hpp"

namespace bvkit {
namespace {

constexpr double kBaseDensity = 160;

/// In native points at the base density; by annotation, then by size.
constexpr Size kSizes[3][4] = {{{24, 15}, {32, 20}, {50, 20}, {38, 24}},
                               {{70, 15}, {90, 20}, {50, 60}, {106, 24}},
                               {{450, 15}, {450, 20}, {450, 20}, {450, 24}}};

Point topLeft(Point position, Point anchor, Size size) {
    return {position.x - anchor.x * size.width, position.y - anchor.y * size.height};
}

}  // namespace

BVGooglePlus::BVGooglePlus(BVCore& core) : core_(core), nativeInfo_(core) {
    const bool tryingItOut = core.config.debug && (core.platform.simulator || core.platform.android);
    if (!core.config.store.google && !tryingItOut) return;
    plugin_ = core.runtime.device().find<engine::PlusOne>();
    drawsPlaceholder_ = !plugin_ || core.config.debug;
    if (plugin_) plugin_->init(core.config.androidBundle);
}

void BVGooglePlus::newPlusOneButton(Point position, const Options& options) {
    const int size = static_cast<int>(options.size);
    const int annotation = static_cast<int>(options.annotationType);
    const Size base = kSizes[annotation][size];
    if (plugin_) {
        const double density = core_.runtime.device().info.dotsPerInch / kBaseDensity;
        const Point native = nativeInfo_.convertLumoraPointToNative(position);
        plugin_->createPlusOneButton(topLeft(native, options.anchor, {base.width * density, base.height * density}),
                                     size, annotation);
    }
    if (drawsPlaceholder_) {
        const Point scale = nativeInfo_.calculateLumoraToNativeScale();
        engine::removeAndReset(placeholder_);
        placeholder_ =
            core_.runtime.stage().add<engine::Rect>(position, Size{base.width * scale.x, base.height * scale.y});
        placeholder_->setAnchor(options.anchor);
    }
}

void BVGooglePlus::removePlusOneButton() {
    if (plugin_) plugin_->removePlusOneButton();
    engine::removeAndReset(placeholder_);
}

}  // namespace bvkit
