/*
 * Moves a marker between two points of a bar and reads its place as a value. A run is a chain:
 * when one sweep completes, its callback calls turn for the next in the opposite direction, until
 * turn settles on a value or stops. Start, pause, resume and stop are announced with the value at
 * that moment.
 */
#include "bvkit/BVGameKit/BVPowerBar.hpp"

#include <cmath>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"

namespace bvkit {
namespace {

/// From the bar's middle to the edge that the sweep heads for.
double reachOf(double orientation, double length) {
    // Only the sign of the orientation counts. Zero is handled apart, since copysign would give it
    // half the length.
    return orientation == 0 ? 0 : std::copysign(length / 2, orientation);
}

}  // namespace

BVPowerBar::BVPowerBar(const BVStyle& style, const PowerBarOptions& options)
    : core_(style.core()), speed_(options.speed), animationTimes_(options.animationTimes) {
    const Size size = insert(style.newImage(options.backgroundImage))->boundsInParent().size();
    marker_ = insert(style.newImage(options.markerImage));
    const Point reach{reachOf(options.orientation.x, size.width), reachOf(options.orientation.y, size.height)};
    // A bar 200 high with insets of 10 at top and bottom runs from -90 to 90 in the default
    // orientation.
    start_ = Point{options.markerInsetLeft, options.markerInsetTop} - reach;
    end_ = reach - Point{options.markerInsetRight, options.markerInsetBottom};
    // Speed and length are both divisors later on.
    engine::require(speed_ > 0 && start_ != end_, "ERROR : BVPowerBar : new - speed and length must be above 0");
    reset();
}

void BVPowerBar::start(std::optional<int> finalCount, std::optional<double> finalValue) {
    // Keeps the bar alive if a listener lets go of it before the start has been announced.
    const auto held = weak_from_this().lock();
    turn({animationTimes_, true, finalCount, finalValue});
    announce(PowerBarEvent::Phase::Start);
}

void BVPowerBar::turn(Run run) {
    // An absent finalCount equals no number, so such a run lasts until no sweeps are left. With 10
    // sweeps, startWithValue(50, 2) gives a finalCount of 8: two sweeps, then the middle.
    const bool settles = run.finalCount == run.sweepsLeft;
    if (settles && run.finalValue) return animateMarker(getMarkerPositionForValue(*run.finalValue), [this] { stop(); });
    if (settles || run.sweepsLeft <= 0) return stop();
    animateMarker(run.towardsEnd ? end_ : start_, [this, run] {
        turn({run.sweepsLeft - 1, !run.towardsEnd, run.finalCount, run.finalValue});
    });
}

void BVPowerBar::stop() {
    cancelAllTransitions();
    announce(PowerBarEvent::Phase::Stop);
}

void BVPowerBar::pause() {
    pauseAllTransitions();
    announce(PowerBarEvent::Phase::Pause);
}

void BVPowerBar::resume() {
    resumeAllTransitions();
    announce(PowerBarEvent::Phase::Resume);
}

double BVPowerBar::getValue() const {
    const double length = (end_ - start_).length();
    const double left = (end_ - marker_->position()).length();
    // With a length of 180 and 135 left to the end, the value is 25.
    return 100 * std::min(1.0, std::abs((length - left) / length));
}

void BVPowerBar::animateMarker(Point target, Callback onComplete) {
    // Time follows from distance, so a short way to a final value has the same average speed: 180
    // units at 0.25 take 720 ms.
    const Milliseconds time{(target - marker_->position()).length() / speed_};
    startTransition(core_.transitionImproved().to(
        *marker_, {.x = target.x, .y = target.y, .time = time, .onComplete = std::move(onComplete)}));
}

void BVPowerBar::announce(PowerBarEvent::Phase phase) {
    core_.runtime.loop().dispatch(PowerBarEvent{this, phase, getValue()});
}

}  // namespace bvkit
