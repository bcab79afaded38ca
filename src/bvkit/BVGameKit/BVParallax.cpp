/*
 * Builds one grid of tiles for each layer and shifts the layers by their own factors of a common
 * motion. While started, a frame subscription feeds orientation times velocity to move;
 * setPosition moves the parallax as well. Both end in shiftLayers, which updates a grid after
 * shifting its group.
 */
#include "bvkit/BVGameKit/BVParallax.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"

namespace bvkit {

BVParallax::BVParallax(const BVStyle& style, const ParallaxStyle& options)
    : velocity(options.velocity), orientation(options.orientation), core_(style.core()) {
    for (ParallaxLayer layer : options.layers) {
        const auto group = layer.grid.group = std::make_shared<Group>();
        insertAt(std::max(layer.zIndex, 1) - 1, group);
        auto grid = std::make_unique<BVGridController>(style, std::move(layer.grid));
        group->setPosition({layer.layerXOffset, layer.layerYOffset});
        grid->update();
        layers_.push_back({std::move(grid), layer.velocityFactor});
    }
    onFinalize.add([this] { stop(); });
}

void BVParallax::start() {
    // A second start would otherwise subscribe anew, and a removed parallax stays still.
    if (frames_ || isRemoved()) return;
    frames_ = core_.runtime.loop().subscribe<engine::FrameEvent>([this](const auto&) { move(orientation * velocity); });
}

void BVParallax::move(Point delta) {
    shiftLayers(delta, {});
}

void BVParallax::setPosition(Point target) {
    const Point delta = target - position();
    Group::setPosition(target);
    // The layers have already moved with the parallax, so that part is taken back: for a delta of
    // 10 and a factor of 0.5 a layer is shifted by 5 - 10 = -5, which leaves it 5 further on.
    shiftLayers(delta, delta);
}

void BVParallax::shiftLayers(Point delta, Point carried) {
    for (const auto& [grid, factor] : layers_) {
        grid->group().translate(Point{delta.x * factor.x, delta.y * factor.y} - carried);
        grid->update();
    }
}

void BVParallax::loadPosition(Point origin) {
    for (const Layer& layer : layers_) {
        layer.grid->finish();
        layer.grid->loadCoordinate(origin);
    }
}

Ref<BVParallax> newParallax(const BVStyle& style, const ParallaxOptions& options) {
    return std::make_shared<BVParallax>(style, style.resolve(options.style, options.styleSheet, "newParallax"));
}

}  // namespace bvkit
