#include "bvkit/BVWidget/ScrollPages/LineMosaicScroll.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bvkit {
namespace {

constexpr double kFriction = 0.92;
constexpr double kRestingSpeed = 1.6;

}  // namespace

LineMosaicScroll::LineMosaicScroll(BVCore& core, engine::Group& scrollPages, LineMosaic& model, Config config)
    : ScrollController(core, scrollPages, model, config.scrollSize), config_(std::move(config)) {
    if (config_.startPosition) toPos = -*config_.startPosition;
}

void LineMosaicScroll::setScrollPosition(double position) {
    vel_ = 0;
    toPos = oldPos_ = -position;
    setOffset(-position);
    if (isStarted()) refreshPages();
}

void LineMosaicScroll::enterFrame() {
    const std::optional<double> target = nextTarget();
    if (!target || *target == model().offset()) return;
    toPos.reset();
    setOffset(std::clamp(*target, std::min(0.0, -progress().totalPosition), 0.0));
    refreshPages();
    engine::call(config_.onEnterFrame, *this, progress());
}

void LineMosaicScroll::onStart() {
    ScrollController::onStart();
    vel_ = 0;
    oldPos_ = -config_.startPosition.value_or(0);
    enterFrame();
    refreshPages();
}

std::optional<double> LineMosaicScroll::nextTarget() {
    if (isDragging() || isAnimatingContent()) {
        if (toPos) vel_ = *toPos - std::exchange(oldPos_, *toPos);
        return toPos;
    }
    vel_ = std::abs(vel_) > kRestingSpeed ? vel_ * kFriction : 0;
    return toPos.value_or(model().offset() + vel_);
}

}  // namespace bvkit
