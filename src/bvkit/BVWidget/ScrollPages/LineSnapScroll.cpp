#include "bvkit/BVWidget/ScrollPages/LineSnapScroll.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bvkit/BVAudio/BVAudio.hpp"

namespace bvkit {
namespace {

constexpr double kTurningDistance = 50;

}  // namespace

LineSnapScroll::LineSnapScroll(BVCore& core, engine::Group& scrollPages, LineMosaic& model, Config config)
    : ScrollController(core, scrollPages, model, config.scrollSize),
      config_(std::move(config)),
      focusedIndex_(config_.focusedIndex) {
    engine::require(!config_.snapSound || config_.audio != nullptr, "ERROR : LineSnapScroll : snapSound needs audio");
}

void LineSnapScroll::focusOnItem(int index) {
    const int page = nearestPage(index);
    if (std::exchange(focusedIndex_, page) != page) needsSnap_ = true;
}

void LineSnapScroll::snap() {
    needsSnap_ = false;
    const std::optional<double> offset = focusedOffset();
    if (!offset) return;
    ignoreTouches();
    if (config_.snapSound) config_.audio->playSound(config_.snapSound);
    moveToPosition({.pos = *offset,
                    .onComplete =
                        [this, offset] {
                            listenToTouches();
                            restAt(*offset);
                        },
                    .transitionParams = {.easing = easing::inOutSine}});
}

void LineSnapScroll::enterFrame() {
    if (model().builders().empty()) return;
    if (toPos) {
        setOffset(*toPos);
        if (!isAnimatingContent()) {
            needsSnap_ = true;
            toPos.reset();
        }
        engine::call(config_.onEnterFrame, *this, progress());
        if (!isStarted()) return;
        refreshPages();
    }
    if (needsSnap_ && !isDragging() && !isAnimatingContent()) snap();
}

void LineSnapScroll::onStart() {
    ScrollController::onStart();
    needsSnap_ = false;
    toPos.reset();
    setOffset(focusedOffset().value_or(0));
    refreshPages();
}

void LineSnapScroll::onDragEnded(std::optional<double> distance) {
    toPos.reset();
    if (distance && std::abs(*distance) > kTurningDistance) focusOnItem(focusedIndex_ + (*distance > 0 ? -1 : 1));
}

int LineSnapScroll::nearestPage(int index) const {
    return std::max(1, std::min(index, static_cast<int>(model().builders().size())));
}

std::optional<double> LineSnapScroll::focusedOffset() {
    if (model().builders().empty()) return std::nullopt;
    // The focused page may have been removed since.
    focusedIndex_ = nearestPage(focusedIndex_);
    return -getPositionOfBuilderInModel(focusedIndex_).scrollCoord;
}

void LineSnapScroll::restAt(double offset) {
    toPos.reset();
    setOffset(offset);
    refreshPages();
    engine::call(config_.onEnterFrame, *this, progress());
}

}  // namespace bvkit
