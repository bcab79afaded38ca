/// A value shown as a row of segments that fill and empty one after the other, with or without a counting label.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bvkit/BVCore/BVTransitionImproved.hpp"
#include "bvkit/BVStyle/ImageStyle.hpp"
#include "bvkit/BVStyle/TextStyle.hpp"
#include "engine/scene/Group.hpp"

namespace bvkit {

class BVLifeBar;
class BVStyle;
class UpdatableText;

enum LifeBarAnimation {
    kLifeBarAnimationMove,
    kLifeBarAnimationMoveMask,
    kLifeBarAnimationScaleFill,
    kLifeBarAnimationScaleMask,
    kLifeBarAnimationRotate
};

/// Brings `segment` (from 1) to `percent` (0 to 1), and then calls `onComplete` if there is one.
using LifeBarAnimator =
    std::function<void(BVLifeBar&, int segment, double percent, bool animated, Callback onComplete)>;

struct LifeBarOptions {
    struct Inset {
        double left = 0, top = 0, right = 0, bottom = 0;
    };

    std::optional<ImageStyle> backgroundImage;
    std::optional<ImageStyle> foregroundImage;
    /// One for each segment.
    std::vector<ImageStyle> fillImages;
    /// A file: the standard one when absent, none when empty.
    std::optional<std::string> mask;
    double initialValue = 0;
    /// What one segment holds.
    double barValue = 0;
    /// What the label shows after the slash.
    double totalValue = 0;
    double x = 0;
    double y = 0;
    Inset fillInset;
    Point fillOffset;
    Point fillScale{1, 1};
    Point maskScale{1, 1};
    double fillAnchorX = 0.5;
    double fillAnchorY = 0.5;
    /// Wins over the anchors.
    std::optional<ReferencePoint> fillReferencePoint;
    /// Content units, degrees or scale units a millisecond. At 0 every step takes 200 ms.
    double speed = 1;
    /// The direction in which the fill grows.
    Point orientation{1, 0};
    std::variant<LifeBarAnimation, LifeBarAnimator> animation = kLifeBarAnimationMove;
    easing::Curve transition = easing::linear;
    /// Of an empty and of a full segment, when it rotates.
    double initialAngle = 0;
    double finalAngle = 0;
};

struct LifeBarLabelOptions {
    Style<TextStyle> labelStyle = 1;
    Point labelOffset;
    /// Its first "%s" is the value, its second the total.
    std::string labelFormat = "%s/%s";
    std::string valueLabelFormat = "%d";
    std::string totalLabelFormat = "%d";
    double anchorX = 0.5;
    double anchorY = 0.5;
    /// Wins over the anchors.
    std::optional<ReferencePoint> labelReferencePoint;
};

class BVLifeBar final : public engine::Group, public ImprovedTransitionControls {
public:
    BVLifeBar(const BVStyle& style, LifeBarOptions options);
    static Ref<BVLifeBar> newLabeled(const BVStyle& style, LifeBarOptions options,
                                     const LifeBarLabelOptions& label = {});

    /// Interrupts the change before it, whose `onComplete` is then never called.
    void setValue(double value, bool animated = false, Callback onComplete = {});
    /// The last one set, even beyond what the segments hold.
    double value() const { return value_; }

    /// The segments stay where they are.
    void stop();
    void pause();
    void resume();

    // For animation functions.
    const LifeBarOptions& options() const { return options_; }
    const std::vector<Ref<engine::Image>>& fillImages() const { return fillImages_; }
    engine::Group& fillGroup() const { return *fillGroup_; }
    /// Where the fill's travel stands at `percent`, in the fill group's coordinates.
    Point travelAt(double percent) const { return travelStart_ + (travelEnd_ - travelStart_) * percent; }
    /// Null on a plain bar.
    UpdatableText* label() const { return label_.get(); }

private:
    struct Level {
        int segment = 1;
        double percent = 0;
    };

    void addFill(const BVStyle& style);
    void checkAnimation() const;
    int segmentCount() const { return static_cast<int>(fillImages_.size()); }
    Level levelOf(double value) const;
    void walk(int segment, Level goal, bool animated, const Callback& onComplete);
    void showSegment(int segment, double percent, bool animated, Callback onComplete);
    Point scaleAt(double percent, Point full) const;
    Milliseconds timeFor(double distance) const;
    Milliseconds countTimeFor(double change) const;

    BVTransitionImproved& tweens_;
    LifeBarOptions options_;
    Ref<engine::Group> fillGroup_;
    std::vector<Ref<engine::Image>> fillImages_;
    Ref<UpdatableText> label_;
    Point travelStart_;
    Point travelEnd_;
    double value_ = 0;
    /// Ends when a change is interrupted, which an animation function may not notice.
    Lifetime change_;
};

}  // namespace bvkit
