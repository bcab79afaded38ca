#include "bvkit/BVWidget/BVLoadingBar.hpp"

#include "bvkit/BVStyle/BVStyle.hpp"
#include "bvkit/BVWidget/Masks.hpp"

namespace bvkit {

BVLoadingBar::BVLoadingBar(const BVStyle& style, const LoadingBarOptions& options)
    : minValue(options.minValue),
      maxValue(options.maxValue),
      speed(options.speed),
      core_(style.core()),
      transition_(options.transition) {
    if (options.backgroundImage) insert(style.newImage(*options.backgroundImage));
    const auto window = add<Group>();
    maskWithFile(core_, *window, options.mask, options.maskProperties);
    const auto images = window->add<Group>();
    images->setPosition({options.fillOffsetX, options.fillOffsetY});
    for (const LoadingBarOptions::Fill& fill : options.fillImages) {
        images->insert(fills_.emplace_back(newFill(style, options, fill)).image);
    }
    if (options.foregroundImage) insert(style.newImage(*options.foregroundImage));
    setPosition({options.x.value_or(core_.screen.centerX), options.y.value_or(core_.screen.screenTop)});
    setValue(options.initialValue);
}

BVLoadingBar::Fill BVLoadingBar::newFill(const BVStyle& style, const LoadingBarOptions& bar,
                                         const LoadingBarOptions::Fill& own) {
    const auto image = style.newImage(own.image);
    engine::require(image != nullptr, "BVLoadingBar was given a fill without an image");
    image->setAnchor(bar.fillReferencePoint ? convertReferencePointConstantsToAnchor(*bar.fillReferencePoint)
                                            : Point{bar.fillAnchorX, bar.fillAnchorY});

    Travel place{{-own.fillInsetLeft.value_or(bar.fillInsetLeft), -own.fillInsetTop.value_or(bar.fillInsetTop)},
                 {own.fillInsetRight.value_or(bar.fillInsetRight), own.fillInsetBottom.value_or(bar.fillInsetBottom)}};
    const Point full{own.maxXScale.value_or(bar.maxXScale), own.maxYScale.value_or(bar.maxYScale)};
    Travel scale{full, full};
    // A member pointer is applied to a named point, never to a conditional one: g++ 12 writes such an
    // assignment into a temporary.
    const auto orient = [&](double Point::*axis, double direction, double length, double leastScale) {
        if (direction > 0) {
            place.from.*axis -= length;
            scale.from.*axis = leastScale;
        } else if (direction < 0) {
            place.from.*axis += length;
            scale.to.*axis = leastScale;
        }
    };
    orient(&Point::x, bar.orientation.x, image->contentWidth(), own.minXScale.value_or(bar.minXScale));
    orient(&Point::y, bar.orientation.y, image->contentHeight(), own.minYScale.value_or(bar.minYScale));
    return {image, own.speed, own.animation.value_or(bar.animation), place, scale};
}

void BVLoadingBar::setValue(double value, bool animated, Callback onComplete) {
    if (minValue == maxValue) {
        value_ = 0;
        return setPercent(0);
    }
    value_ = value;
    setPercent(std::max(0.0, (value - minValue) / (maxValue - minValue)), animated, std::move(onComplete));
}

void BVLoadingBar::setPercent(double percent, bool animated, Callback onComplete) {
    stop();
    percent_ = percent;
    // One more than the fills, so that `onComplete` cannot run, and change the bar, in the middle of the loop.
    const Callback done = [pending = std::make_shared<std::size_t>(fills_.size() + 1), onComplete] {
        if (--*pending == 0) engine::call(onComplete);
    };
    for (const Fill& fill : fills_) {
        if (const auto* custom = std::get_if<1>(&fill.animation)) {
            (*custom)(*this, *fill.image, percent, animated, done);
        } else if (std::get<LoadingBarMotion>(fill.animation) == kLoadingBarAnimationMove) {
            moveFill(fill, animated, done);
        } else {
            scaleFill(fill, animated, done);
        }
    }
    done();
}

void BVLoadingBar::moveFill(const Fill& fill, bool animated, const Callback& onComplete) {
    const Point target = fill.place.at(percent_);
    if (animated) {
        return tween(fill, target - fill.image->position(), {.x = target.x, .y = target.y, .onComplete = onComplete});
    }
    fill.image->setPosition(target);
    onComplete();
}

void BVLoadingBar::scaleFill(const Fill& fill, bool animated, const Callback& onComplete) {
    Node& image = *fill.image;
    const Point target = fill.scale.at(percent_);
    if (animated) {
        const Point growth{image.width() * (target.x - image.xScale()), image.height() * (target.y - image.yScale())};
        return tween(fill, growth, {.xScale = target.x, .yScale = target.y, .onComplete = onComplete});
    }
    image.setXScale(target.x);
    image.setYScale(target.y);
    onComplete();
}

void BVLoadingBar::tween(const Fill& fill, Point distance, ImprovedTransitionParams params) {
    const double pace = speed * fill.speed;
    params.time = Milliseconds(pace > 0 ? distance.length() / pace : 0);
    params.transition = transition_;
    startTransition(core_.transitionImproved().to(*fill.image, std::move(params)));
}

}  // namespace bvkit
