/// A power meter: a marker sweeps back and forth along a bar, and its place is a value from 0 to 100.
#pragma once

#include <optional>

#include "bvkit/BVCore/BVTransitionImproved.hpp"
#include "bvkit/BVStyle/ImageStyle.hpp"
#include "engine/scene/Group.hpp"

namespace bvkit {

class BVPowerBar;
class BVStyle;

/// "powerBar", application-wide.
struct PowerBarEvent {
    enum class Phase { Start, Pause, Resume, Stop };

    BVPowerBar* target;
    Phase phase;
    double value;
};

struct PowerBarOptions {
    ImageStyle backgroundImage;
    ImageStyle markerImage;
    // Left and top are added to the start point, right and bottom are taken from the end point.
    double markerInsetLeft = 0;
    double markerInsetTop = 0;
    double markerInsetRight = 0;
    double markerInsetBottom = 0;
    /// Content units a millisecond.
    double speed = 0.25;
    /// The one-way sweeps of a run.
    int animationTimes = 10;
    Point orientation{0, 1};
};

class BVPowerBar final : public engine::Group, public ImprovedTransitionControls {
public:
    BVPowerBar(const BVStyle& style, const PowerBarOptions& options);

    /// Sweeps until `finalCount` sweeps are left, then goes to `finalValue` and stops. A running run goes on beside it.
    void start(std::optional<int> finalCount = {}, std::optional<double> finalValue = {});
    /// Settles on `value` after `animationCount` sweeps.
    void startWithValue(double value, int animationCount = 0) { start(animationTimes_ - animationCount, value); }
    void stop();
    void pause();
    void resume();

    // Neither touches a running sweep.
    void reset() { marker_->setPosition(start_); }
    void setValue(double value) { marker_->setPosition(getMarkerPositionForValue(value)); }
    double getValue() const;

    Point getMarkerPositionForValue(double value) const { return start_ + (end_ - start_) * (value / 100); }
    void animateMarker(Point target, Callback onComplete = {});
    engine::Image& marker() const { return *marker_; }

private:
    struct Run {
        int sweepsLeft;
        bool towardsEnd;
        std::optional<int> finalCount;
        std::optional<double> finalValue;
    };

    void turn(Run run);
    void announce(PowerBarEvent::Phase phase);

    BVCore& core_;
    double speed_;
    int animationTimes_;
    Ref<engine::Image> marker_;
    Point start_;
    Point end_;
};

}  // namespace bvkit
