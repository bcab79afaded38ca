#include "bvkit/BVWidget/ScrollPages/ScrollController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/Shapes.hpp"
#include "engine/scene/Stage.hpp"

namespace bvkit {
namespace {

constexpr const char* kContentAnimation = "contentAnimation";

Callback withPage(const PageTransitions::PageCallback& callback, engine::Node& page) {
    return [callback, &page] { engine::call(callback, page); };
}

}  // namespace

ScrollController::ScrollController(BVCore& core, engine::Group& scrollPages, LineMosaic& model, double scrollSize)
    : BVGameObject(core), model_(model), scrollSize_(scrollSize) {
    const Point corner = model.toPoint({model.config().maxLimitedSize, scrollSize});
    touchArea_ = std::make_shared<engine::Rect>(corner / 2, Size{corner.x, corner.y});
    touchArea_->setVisible(false);
    touchArea_->setHitTestable(true);
    scrollPages.insertAt(0, touchArea_);
}

MosaicPosition ScrollController::getPositionOfBuilderInModel(int index) const {
    const PageBuilder& builder = *model_.builders().at(static_cast<std::size_t>(index - 1));
    MosaicPosition position = model_.getTargetPositionForBuilder(builder);
    position.scrollCoord -= model_.toMosaic(builder.scrollSize).scrollCoord / 2;
    return position;
}

void ScrollController::transitionAllPagesToTargetPosition(const PageTransitions& params) {
    LineMosaic::Builders builders = model_.builtBuilders();
    if (params.invertedOrder) std::ranges::reverse(builders);
    Milliseconds delay{};
    for (const Ref<PageBuilder>& builder : builders) {
        engine::Node& page = *model_.pageOf(builder);
        const Point target = model_.toPoint(model_.getTargetPositionForBuilder(*builder));
        if (page.position() == target || std::ranges::count(params.ignoreBuilders, builder) > 0) continue;
        page.toFront();
        transitionTo(page, {.x = target.x,
                            .y = target.y,
                            .time = params.transitionTime,
                            .delay = delay,
                            .easing = easing::outQuad,
                            .onStart = withPage(params.onStartPageTransition, page),
                            .onComplete = withPage(params.onCompletePageTransition, page)});
        delay += params.delayStep;
    }
    if (params.onComplete) startTimer(delay + params.transitionTime, params.onComplete);
}

void ScrollController::removePages(const LineMosaic::Builders& pageBuilders, PageTransitions transitionParams,
                                   std::optional<double> newPagesX, std::optional<double> newPagesY) {
    // A copy, because the caller may hand over the model's own list.
    for (const Ref<PageBuilder>& builder : LineMosaic::Builders(pageBuilders)) {
        if (const auto [index, isHeld] = model_.indexOfBuilder(*builder); isHeld) model_.removeBuilder(index);
    }
    for (const Ref<PageBuilder>& builder : model_.loadVisiblePages()) {
        if (const Ref<engine::Node> page = model_.pageOf(builder)) {
            page->setPosition({newPagesX.value_or(page->x()), newPagesY.value_or(page->y())});
        }
    }
    transitionParams.onComplete = [this, onComplete = transitionParams.onComplete] {
        model_.unloadInvisiblePages();
        engine::call(onComplete);
    };
    transitionAllPagesToTargetPosition(transitionParams);
}

TouchListener ScrollController::newTouchListenerForObjects(TouchListener listener) const {
    return newTouchEventListenerForScrollListObjects(*touchArea_, std::move(listener));
}

void ScrollController::onStart() {
    started_ = true;
    listenToTouches();
    listen<engine::FrameEvent>([this](const engine::FrameEvent&) { enterFrame(); });
}

void ScrollController::onStop() {
    started_ = false;
    ignoreTouches();
}

void ScrollController::listenToTouches() {
    touches_ = touchArea_->onTouch.subscribe([this](const TouchEvent& event) { return onTouch(event); });
}

void ScrollController::ignoreTouches() {
    touches_.reset();
    endDrag();
}

void ScrollController::setOffset(double offset) {
    engine::Group& content = model_.content();
    content.setPosition(model_.toPoint({model_.toMosaic(content.position()).limitedCoord, offset}));
}

void ScrollController::refreshPages() {
    model_.unloadInvisiblePages();
    model_.loadVisiblePages();
}

void ScrollController::moveToPosition(const ScrollMove& params) {
    cancelTransition(kContentAnimation);
    animatingContent_ = true;
    toPos = model_.offset();
    const auto endingWith = [this](const Callback& callback) {
        return [this, callback] {
            animatingContent_ = false;
            engine::call(callback);
        };
    };
    engine::TweenParams tween = params.transitionParams;
    tween.time = params.time.value_or(
        std::min(std::max(params.speed * std::abs(*toPos - params.pos), params.minTime), params.maxTime));
    tween.values = {{.get = [this] { return model_.offset(); },
                     .set = [this](double offset) { toPos = offset; },
                     .value = params.pos}};
    tween.onComplete = endingWith(params.onComplete);
    tween.onCancel = endingWith(params.onCancel);
    transitionValues(std::move(tween), kContentAnimation);
}

bool ScrollController::onTouch(const TouchEvent& event) {
    const double finger = model_.toMosaic(event.position).scrollCoord;
    if (event.isOver()) {
        const bool wasDrag = drag_ && drag_->touch == event.id && event.phase == TouchPhase::Ended;
        const std::optional<double> distance = wasDrag ? std::optional(finger - drag_->startTouchPos) : std::nullopt;
        endDrag();
        onDragEnded(distance);
        return true;
    }
    // A touch that a page has given up arrives in the middle of its move.
    if (event.phase == TouchPhase::Began || !drag_) {
        if (engine::Stage* stage = touchArea_->stage()) stage->setFocus(*touchArea_);
        drag_ = Drag{event.id, model_.offset(), finger};
        onDragBegan();
    }
    if (event.phase == TouchPhase::Moved && drag_ && drag_->touch == event.id) {
        toPos = drag_->startPos + finger - drag_->startTouchPos;
    }
    return true;
}

void ScrollController::endDrag() {
    drag_.reset();
    if (engine::Stage* stage = touchArea_->stage()) stage->releaseFocus(*touchArea_);
}

}  // namespace bvkit
