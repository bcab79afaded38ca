/*
 * Moves a content group under a finger and lets it glide on after release. `beginDrag` measures
 * the range and subscribes `step` to the frames; `follow` places the content, and `step` tracks
 * its speed during a drag and calls `glide` after it. Positions run from `limit`, which is zero or
 * negative, up to 0.
 */
#include "engine/ui/ScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.hpp"
#include "engine/render/Assets.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Stage.hpp"
#include "engine/ui/Widget.hpp"

namespace engine {
namespace {

// Shares that are left after one step: of the speed inside the range and beyond it, and of the way back into it.
constexpr double kFriction = 0.95;
constexpr double kFrictionBeyondEnd = 0.5;
constexpr double kSpring = 0.8;
/// How much of the finger's way beyond an end the content follows.
constexpr double kStretch = 0.5;
// Applies both to the speed and to the distance from an end.
constexpr double kRestingDistance = 0.1;

constexpr double kBarWidth = 4;
constexpr double kShortestBar = 20;
constexpr Color kBarColor{0, 0, 0, 0.4};

// Keeps a position inside the range and scales only the part beyond it. With a limit of -200 and a
// share of 0.5, -240 becomes -220; a share of 0 clamps.
double stretched(double position, double limit, double share) {
    const double inside = std::clamp(position, limit, 0.0);
    return inside + (position - inside) * share;
}

}  // namespace

ScrollView::ScrollView(Runtime& runtime, const ScrollViewOptions& options)
    : Container({options.width, options.height}),
      runtime_(runtime),
      options_(options),
      axes_{{{&Point::x, !options.horizontalScrollDisabled}, {&Point::y, !options.verticalScrollDisabled}}} {
    const Point half{options.width / 2, options.height / 2};
    setPosition(Point{options.left, options.top} + half);
    if (!options.maskFile.empty()) setMask(Mask{.texture = runtime.assets().baseTexture(options.maskFile)});

    const auto background = add<Rect>(Point{}, size(), options.backgroundColor);
    background->setVisible(!options.hideBackground);
    background->setHitTestable(true);
    const auto corner = add<Group>();
    // Moves the origin from the middle to the top left corner, where content coordinates begin.
    corner->setPosition(-half);
    content_ = corner->add<Group>();
    scrollBar_ = corner->add<Rect>(Point{}, Size{kBarWidth, kShortestBar}, kBarColor, kBarWidth / 2);
    scrollBar_->setVisible(false);
    onTouch.add([this](const TouchEvent& event) { return onDrag(event); });
}

void ScrollView::takeFocus(const TouchEvent& event) {
    if (auto* widget = dynamic_cast<Widget*>(event.target)) widget->loseFocus();
    beginDrag(event);
}

bool ScrollView::onDrag(const TouchEvent& event) {
    if (event.phase == TouchPhase::Began || (event.phase == TouchPhase::Moved && !drag_)) beginDrag(event);
    // Other fingers are ignored during a drag, though their events still count as handled.
    if (!drag_ || drag_->touch != event.id) return true;
    if (event.phase == TouchPhase::Moved) follow(contentToLocal(event.position));
    if (event.isOver()) drag_.reset();
    return true;
}

void ScrollView::beginDrag(const TouchEvent& event) {
    if (Stage* root = stage()) root->setFocus(*this, event.id);
    measure();
    lastPosition_ = getContentPosition();
    Point held = lastPosition_;
    for (Axis& axis : axes_) {
        axis.velocity = 0;
        // Undoes the stretch so that catching bouncing content does not make it jump: 20 beyond
        // the end is held as 40, which `follow` halves to 20 again.
        held.*axis.coordinate = stretched(held.*axis.coordinate, axis.limit, 1 / kStretch);
    }
    drag_ = Drag{event.id, held - contentToLocal(event.position)};
    frames_ = runtime_.loop().subscribe<FrameEvent>([this](const FrameEvent&) { step(); });
}

void ScrollView::follow(Point finger) {
    const Point wanted = finger + drag_->grip;
    Point position = getContentPosition();
    for (const Axis& axis : axes_) {
        if (!axis.enabled) continue;
        position.*axis.coordinate =
            stretched(wanted.*axis.coordinate, axis.limit, options_.isBounceEnabled ? kStretch : 0);
    }
    content_->setPosition(position);
}

void ScrollView::step() {
    Point position = getContentPosition();
    for (Axis& axis : axes_) {
        double& coordinate = position.*axis.coordinate;
        if (drag_) {
            // An average, since a finger does not report in every step.
            axis.velocity = (axis.velocity + coordinate - lastPosition_.*axis.coordinate) / 2;
        } else {
            coordinate = glide(axis, coordinate);
        }
    }
    // Must come before `placeScrollBar`, which hides the bar once there is no subscription.
    if (isRemoved() || (!drag_ && position == getContentPosition())) frames_.reset();
    content_->setPosition(position);
    lastPosition_ = position;
    placeScrollBar();
}

// Inside the range, a speed of 10 drops to 9.5 and moves -50 to -40.5. At rest 10 beyond the end,
// the content springs back to 8.
double ScrollView::glide(Axis& axis, double position) const {
    const double inside = std::clamp(position, axis.limit, 0.0);
    axis.velocity *= position == inside ? kFriction : kFrictionBeyondEnd;
    if (std::abs(axis.velocity) < kRestingDistance) axis.velocity = 0;
    if (axis.velocity == 0 && std::abs(position - inside) < kRestingDistance) return inside;
    return stretched(position + axis.velocity, axis.limit, options_.isBounceEnabled ? kSpring : 0);
}

void ScrollView::measure() {
    const Bounds held = content_->localBounds().value_or(Bounds{});
    // Content reaching 500 in a view 300 wide gives -200; content that fits gives 0.
    axes_[0].limit = std::min(0.0, width() - std::max(held.xMax, options_.scrollWidth.value_or(0)));
    axes_[1].limit = std::min(0.0, height() - std::max(held.yMax, options_.scrollHeight.value_or(0)));
}

void ScrollView::placeScrollBar() {
    const Axis& vertical = axes_[1];
    scrollBar_->setVisible(!options_.hideScrollBar && vertical.enabled && vertical.limit < 0 && frames_);
    if (!scrollBar_->isVisible()) return;
    // The bar is to the view as the view is to the content: with a height of 200 and a limit of
    // -200, it is 100 long. The check above ensures a negative limit, so neither division is by
    // zero.
    const double length = std::max(kShortestBar, height() * height() / (height() - vertical.limit));
    const double share = std::clamp(content_->y() / vertical.limit, 0.0, 1.0);
    scrollBar_->setHeight(length);
    scrollBar_->setPosition({width() - kBarWidth, length / 2 + share * (height() - length)});
}

}  // namespace engine
