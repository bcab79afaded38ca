/*
 * Turns a value into a segment number and a share of that segment, and brings the fill images or
 * their mask there one segment at a time. `setValue` ends the change before it, `levelOf` finds
 * the goal, and `walk` calls `showSegment`, whose completion callback takes the next step. A
 * built-in mode becomes a `FillMotion`, which is either jumped to or tweened over a time that
 * follows from its distance. The callbacks are guarded by `change_`, so ending it cuts off a walk
 * that is still under way.
 */
#include "bvkit/BVGameKit/BVLifeBar.hpp"

#include <cmath>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVCore/NumberFormat.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "engine/render/Assets.hpp"

namespace bvkit {
namespace {

// In the game's folder of general art.
constexpr std::string_view kPlainMask = "mask_life_bar.png";
constexpr std::string_view kLabeledMask = "mask_loading_bar.png";
constexpr Milliseconds kTimeWithoutSpeed = 200ms;
// Divides the travel that the label's count is timed by, so at a positive speed it takes two
// thirds of that travel's time.
constexpr double kLabelSpeedFactor = 1.5;
// An orientation component smaller than this leaves its axis at full scale.
constexpr double kLeastOrientation = 0.01;
constexpr double kEmptyScale = 0.00001;

/// What a mode changes, as a pair of numbers: where it stands, where it goes, and the two ways to get there.
struct FillMotion {
    engine::Node& node;
    // Serves only to measure the distance, and so the time, of a tween.
    Point current;
    Point target;
    // A plain function pointer, so the lambdas can't capture; node and target come in as
    // arguments.
    void (*jump)(engine::Node&, Point);
    ImprovedTransitionParams tween;
};

FillMotion moving(engine::Node& fill, Point to) {
    return {
        fill, fill.position(), to, [](engine::Node& node, Point p) { node.setPosition(p); }, {.x = to.x, .y = to.y}};
}

FillMotion scaling(engine::Node& fill, Point to) {
    const auto jump = [](engine::Node& node, Point scale) {
        node.setXScale(scale.x);
        node.setYScale(scale.y);
    };
    return {fill, {fill.xScale(), fill.yScale()}, to, jump, {.xScale = to.x, .yScale = to.y}};
}

// The angle travels in x with y at 0, so the distance between two of them is the plain difference
// in degrees.
FillMotion rotating(engine::Node& fill, double to) {
    const auto jump = [](engine::Node& node, Point angle) { node.setRotation(angle.x); };
    return {fill, {fill.rotation(), 0}, {to, 0}, jump, {.rotation = to}};
}

// Needs a mask on the group, which `checkAnimation` makes sure of before the first value is set.
FillMotion movingMask(engine::Node& group, Point to) {
    const auto jump = [](engine::Node& node, Point p) { node.mask()->position = p; };
    return {group, group.mask()->position, to, jump, {.maskX = to.x, .maskY = to.y}};
}

FillMotion scalingMask(engine::Node& group, Point to) {
    const auto jump = [](engine::Node& node, Point scale) {
        node.mask()->xScale = scale.x;
        node.mask()->yScale = scale.y;
    };
    return {group, {group.mask()->xScale, group.mask()->yScale}, to, jump, {.maskScaleX = to.x, .maskScaleY = to.y}};
}

double signOf(double number) {
    return number > 0 ? 1 : number < 0 ? -1 : 0;
}

// Fills in the total but leaves the value's own format for the label: with the default formats and
// a total of 300, "%s/%s" becomes "%d/300". The search goes on behind each inserted text, so a
// "%s" inside it isn't replaced in turn.
std::string labelFormatOf(const LifeBarLabelOptions& label, double total) {
    std::string format = label.labelFormat;
    std::size_t place = 0;
    for (const std::string& text : {label.valueLabelFormat, formatNumber(label.totalLabelFormat, total)}) {
        place = format.find("%s", place);
        if (place == std::string::npos) break;
        format.replace(place, 2, text);
        place += text.size();
    }
    return format;
}

}  // namespace

// The order matters: the fill goes in between background and foreground, and the mode is checked
// before `setValue` first reaches for an image or a mask. That first call isn't animated and
// visits every segment, even for a value of 0.
BVLifeBar::BVLifeBar(const BVStyle& style, LifeBarOptions options)
    : tweens_(style.core().transitionImproved()), options_(std::move(options)) {
    if (options_.backgroundImage) insert(style.newImage(*options_.backgroundImage));
    addFill(style);
    if (options_.foregroundImage) insert(style.newImage(*options_.foregroundImage));
    checkAnimation();
    setPosition({options_.x, options_.y});
    setValue(options_.initialValue);
}

// Only an absent mask gets the default used here; an empty one still means none. The bar takes its
// first value before the label exists, so the label starts from `value()`, and the total comes
// from the bar because `options` has been moved from.
Ref<BVLifeBar> BVLifeBar::newLabeled(const BVStyle& style, LifeBarOptions options, const LifeBarLabelOptions& label) {
    if (!options.mask) options.mask = style.core().config.generalResourcesFolder + std::string(kLabeledMask);
    const auto bar = std::make_shared<BVLifeBar>(style, std::move(options));
    bar->label_ = bar->insert(style.newUpdatableText({.style = label.labelStyle,
                                                      .x = label.labelOffset.x,
                                                      .y = label.labelOffset.y,
                                                      .anchorX = label.anchorX,
                                                      .anchorY = label.anchorY,
                                                      .referencePoint = label.labelReferencePoint},
                                                     {bar->value(), labelFormatOf(label, bar->options_.totalValue)}));
    return bar;
}

void BVLifeBar::addFill(const BVStyle& style) {
    const Point anchor = options_.fillReferencePoint
                             ? convertReferencePointConstantsToAnchor(*options_.fillReferencePoint)
                             : Point{options_.fillAnchorX, options_.fillAnchorY};
    fillGroup_ = add<engine::Group>();
    fillGroup_->setPosition(options_.fillOffset);
    Size size;
    for (const ImageStyle& record : options_.fillImages) {
        const auto fill = fillImages_.emplace_back(fillGroup_->insert(style.newImage(record)));
        fill->setAnchor(anchor);
        fill->setXScale(fill->xScale() * options_.fillScale.x);
        fill->setYScale(fill->yScale() * options_.fillScale.y);
        // Measured after scaling; with several images, the last one's size sets the travel for
        // all.
        size = fill->boundsInParent().size();
    }
    const std::string standardMask = style.core().config.generalResourcesFolder + std::string(kPlainMask);
    if (const std::string file = options_.mask.value_or(standardMask); !file.empty()) {
        fillGroup_->setMask(engine::Mask{.texture = style.core().runtime.assets().baseTexture(file),
                                         .xScale = options_.maskScale.x,
                                         .yScale = options_.maskScale.y});
    }
    // An empty fill lies one whole size back against the orientation. With orientation {1, 0}, a
    // width of 100 and left and right insets of 4, x runs from 4 - 100 = -96 to -4, and half full
    // is -50. A component of 0 adds no shift on its axis.
    const auto& inset = options_.fillInset;
    travelStart_ = {inset.left - signOf(options_.orientation.x) * size.width,
                    inset.top - signOf(options_.orientation.y) * size.height};
    travelEnd_ = {-inset.right, -inset.bottom};
}

// An animation function passes unchecked and has to cope with a missing mask or an empty image
// list itself.
void BVLifeBar::checkAnimation() const {
    const auto* mode = std::get_if<LifeBarAnimation>(&options_.animation);
    if (!mode) return;
    if (*mode == kLifeBarAnimationMoveMask || *mode == kLifeBarAnimationScaleMask) {
        engine::require(fillGroup_->mask(), "ERROR : BVLifeBar : new - this animation needs a mask");
    } else {
        engine::require(!fillImages_.empty(), "ERROR : BVLifeBar : new - this animation needs a fill image");
    }
}

// Rising walks up from the first segment, falling walks down from the last. With three segments of
// 100, going from 50 to 250 fills 1, then 2, then half of 3; going on to 120 empties 3 and then
// lowers 2 to 0.2.
void BVLifeBar::setValue(double value, bool animated, Callback onComplete) {
    stop();
    const double previous = std::exchange(value_, value);
    if (label_) label_->setValue(value, animated ? countTimeFor(value - previous) : 0ms);

    const Level goal = levelOf(value);
    // Segments beyond the goal jump to empty, since an interrupted change may have left them
    // partly filled.
    if (previous < value) {
        for (int segment = segmentCount(); segment > goal.segment; --segment)
            showSegment(segment, 0, false, {});
        // Without fill images a mask mode's goal can be segment 0; the minimum then starts the
        // walk on the goal itself.
        walk(std::min(1, goal.segment), goal, animated, onComplete);
    } else {
        for (int segment = 1; segment < goal.segment; ++segment)
            showSegment(segment, 1, false, {});
        walk(std::max(segmentCount(), goal.segment), goal, animated, onComplete);
    }
}

// Rounding up keeps an exact multiple in the segment it fills: with segments of 100, 200 is
// segment 2 at 1, and 250 is segment 3 at 0.5. Values or segment sizes of 0 or less give an empty
// first segment.
BVLifeBar::Level BVLifeBar::levelOf(double value) const {
    if (!(value > 0 && options_.barValue > 0)) return {};
    const double segment = std::ceil(value / options_.barValue);
    // Tested before the conversion to int, which a huge value would overflow.
    if (segment > segmentCount()) return {segmentCount(), 1};
    return {static_cast<int>(segment), (value - (segment - 1) * options_.barValue) / options_.barValue};
}

void BVLifeBar::walk(int segment, Level goal, bool animated, const Callback& onComplete) {
    if (segment == goal.segment) {
        // An empty callback is passed on as it is, so the last step can still tell that there is
        // nothing to call.
        return showSegment(segment, goal.percent, animated, onComplete ? change_.guard(onComplete) : onComplete);
    }
    const bool rising = segment < goal.segment;
    // Copies the goal and the callback, because a tween finishes long after this call's arguments
    // are gone. Without animation the next step runs inside this one.
    showSegment(segment, rising ? 1 : 0, animated,
                change_.guard([=, this] { walk(segment + (rising ? 1 : -1), goal, animated, onComplete); }));
}

// An animation function takes over the whole step, and the walk goes on only if it calls
// `onComplete`.
void BVLifeBar::showSegment(int segment, double percent, bool animated, Callback onComplete) {
    if (const auto* animator = std::get_if<LifeBarAnimator>(&options_.animation)) {
        return engine::call(*animator, *this, segment, percent, animated, std::move(onComplete));
    }
    // Looked up only by the modes that use an image, since the mask modes also work with an empty
    // list.
    const auto fill = [&]() -> engine::Node& { return *fillImages_[static_cast<std::size_t>(segment - 1)]; };
    FillMotion motion = [&] {
        switch (std::get<LifeBarAnimation>(options_.animation)) {
            case kLifeBarAnimationMove: return moving(fill(), travelAt(percent));
            case kLifeBarAnimationMoveMask: return movingMask(*fillGroup_, travelAt(percent));
            case kLifeBarAnimationScaleFill: return scaling(fill(), scaleAt(percent, options_.fillScale));
            case kLifeBarAnimationScaleMask: return scalingMask(*fillGroup_, scaleAt(percent, options_.maskScale));
            case kLifeBarAnimationRotate: break;
        }
        return rotating(fill(), std::lerp(options_.initialAngle, options_.finalAngle, percent));
    }();
    if (!animated) {
        motion.jump(motion.node, motion.target);
        return engine::call(onComplete);
    }
    // The time follows the distance still to go: 92 units at a speed of 0.5 take 184 ms, and a
    // segment already in place takes none.
    motion.tween.time = timeFor((motion.target - motion.current).length());
    motion.tween.transition = options_.transition;
    motion.tween.onComplete = std::move(onComplete);
    startTransition(tweens_.to(motion.node, std::move(motion.tween)));
}

// With orientation {1, 0}, a full scale of {2, 1} and 0.25, this gives {0.5, 1}. A result of
// exactly 0 is replaced by a tiny scale.
Point BVLifeBar::scaleAt(double percent, Point full) const {
    const auto along = [percent](double orientation, double fullScale) {
        const double scale = std::abs(orientation) >= kLeastOrientation ? percent * fullScale : fullScale;
        return scale == 0 ? kEmptyScale : scale;
    };
    return {along(options_.orientation.x, full.x), along(options_.orientation.y, full.y)};
}

Milliseconds BVLifeBar::timeFor(double distance) const {
    return options_.speed > 0 ? Milliseconds(distance / options_.speed) : kTimeWithoutSpeed;
}

// Counts in segments crossed: a change of -150 with segments of 100, a travel of 92 and a speed of
// 1 gives 1.5 * 92 / 1.5 = 92 ms. A segment size of 0 counts as no distance.
Milliseconds BVLifeBar::countTimeFor(double change) const {
    const double segments = options_.barValue == 0 ? 0 : std::abs(change / options_.barValue);
    return timeFor(segments * (travelEnd_ - travelStart_).length() / kLabelSpeedFactor);
}

// `value()` keeps reporting the goal, even when the segments stop short of it.
void BVLifeBar::stop() {
    if (label_) label_->stop();
    change_.end();
    cancelAllTransitions();
}

// Leaves `change_` alone, so the walk's pending callbacks still count after `resume`.
void BVLifeBar::pause() {
    if (label_) label_->pause();
    pauseAllTransitions();
}

void BVLifeBar::resume() {
    if (label_) label_->resume();
    resumeAllTransitions();
}

}  // namespace bvkit
