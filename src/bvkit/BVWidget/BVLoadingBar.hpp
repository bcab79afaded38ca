/// Shows a value as fill images that move into place or grow, behind an optional mask.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "bvkit/BVCore/BVTransitionImproved.hpp"
#include "bvkit/BVCore/ReferencePoint.hpp"
#include "bvkit/BVStyle/ImageStyle.hpp"
#include "engine/scene/Group.hpp"

namespace bvkit {

class BVLoadingBar;
class BVStyle;

enum LoadingBarMotion { kLoadingBarAnimationMove, kLoadingBarAnimationScale };

/// A function must call `onComplete` once, also when it is not animated.
using LoadingBarAnimation =
    std::variant<LoadingBarMotion, std::function<void(BVLoadingBar&, engine::Node& fill, double percent, bool animated,
                                                      Callback onComplete)>>;

struct LoadingBarOptions {
    /// What is absent is the bar's.
    struct Fill {
        ImageStyle image;
        /// Times the bar's, in units a millisecond.
        double speed = 1;
        std::optional<LoadingBarAnimation> animation;
        std::optional<double> fillInsetLeft, fillInsetTop, fillInsetRight, fillInsetBottom;
        std::optional<double> maxXScale, minXScale, maxYScale, minYScale;
    };

    /// The way in which the fill grows; only the signs count.
    struct Orientation {
        double x = 1;
        double y = 0;
    };

    double initialValue = 0;
    double minValue = 0;
    double maxValue = 100;
    /// The middle of the screen's top edge when absent.
    std::optional<double> x, y;
    std::optional<ImageStyle> backgroundImage;
    std::optional<ImageStyle> foregroundImage;
    std::vector<Fill> fillImages;
    double fillOffsetX = 0, fillOffsetY = 0;
    /// They lengthen the way of a moving fill at that side.
    double fillInsetLeft = 0, fillInsetTop = 0, fillInsetRight = 0, fillInsetBottom = 0;
    double maxXScale = 1, minXScale = 0.001, maxYScale = 1, minYScale = 0.001;
    double fillAnchorX = 0.5, fillAnchorY = 0.5;
    /// Wins over the anchors.
    std::optional<ReferencePoint> fillReferencePoint;
    std::string_view mask;
    /// The mask's place, scale and rotation.
    engine::Mask maskProperties;
    double speed = 1;
    Orientation orientation;
    LoadingBarAnimation animation = kLoadingBarAnimationMove;
    easing::Curve transition = easing::linear;
};

class BVLoadingBar : public engine::Group, public ImprovedTransitionControls {
public:
    BVLoadingBar(const BVStyle& style, const LoadingBarOptions& options);

    double minValue;
    double maxValue;
    double speed;

    /// A value beyond `maxValue` goes past the end. A range of no length shows 0 and does not call back.
    void setValue(double value, bool animated = false, Callback onComplete = {});
    /// From 0 to 1. It cuts an earlier change short, whose `onComplete` then never comes.
    void setPercent(double percent, bool animated = false, Callback onComplete = {});
    double value() const { return value_; }
    double percent() const { return percent_; }

    void pause() { pauseAllTransitions(); }
    void resume() { resumeAllTransitions(); }
    void stop() { cancelAllTransitions(); }

    /// From 1, in the order of the options.
    Node& fillImage(int number) const { return *fills_.at(number - 1).image; }

private:
    struct Travel {
        Point from;
        Point to;

        Point at(double percent) const { return from + (to - from) * percent; }
    };

    struct Fill {
        Ref<Node> image;
        double speed;
        LoadingBarAnimation animation;
        Travel place;
        Travel scale;
    };

    static Fill newFill(const BVStyle& style, const LoadingBarOptions& bar, const LoadingBarOptions::Fill& own);
    void moveFill(const Fill& fill, bool animated, const Callback& onComplete);
    void scaleFill(const Fill& fill, bool animated, const Callback& onComplete);
    void tween(const Fill& fill, Point distance, ImprovedTransitionParams params);

    BVCore& core_;
    easing::Curve transition_;
    std::vector<Fill> fills_;
    double value_ = 0;
    double percent_ = 0;
};

}  // namespace bvkit
