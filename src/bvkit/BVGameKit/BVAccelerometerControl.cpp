/*
 * Turns accelerometer readings into a position inside a box. While the control is active, each
 * reading is turned onto the screen's axes, measured against the calibrated pose, amplified and
 * clamped, then placed in the box and dispatched to the whole application. Orientation events
 * change only how later readings are turned. Calibration takes the latest raw reading as the new
 * neutral pose, so it needs a reading to have arrived first to have an effect.
 */
#include "bvkit/BVGameKit/BVAccelerometerControl.hpp"

#include <algorithm>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/System.hpp"

namespace bvkit {
namespace {

using engine::Orientation;

// If the limits are reversed, least wins; std::clamp would be undefined there.
double limited(double value, double least, double most) {
    return std::max(least, std::min(value, most));
}

// A lean of -1 gives least, 0 the middle and 1 most. Between 0 and 320, a lean of 0.5 gives (320 +
// 0 + 160) / 2 = 240.
double placeBetween(double least, double most, double lean) {
    return limited((most + least + lean * (most - least)) / 2, least, most);
}

}  // namespace

// The box reads options_, not the parameter, which has been moved from by then. It is worked out
// once, so later changes to the screen's edges do not move it.
BVAccelerometerControl::BVAccelerometerControl(BVCore& core, AccelerometerControlOptions options)
    : core_(core),
      options_(std::move(options)),
      box_{options_.xMin.value_or(core.screen.screenLeft), options_.yMin.value_or(core.screen.screenTop),
           options_.xMax.value_or(core.screen.screenRight), options_.yMax.value_or(core.screen.screenBottom)},
      position_(box_.center()) {
    engine::require(!options_.suportedOrientations.empty(),
                    "ERROR : GameControl : addAccelerometerControl - Suported orientations is empty!");
    const Orientation current = core.runtime.orientation();
    // An unsupported orientation would be ignored by setOrientation, hence the fallback to the
    // first supported one.
    setOrientation(supports(current) ? current : options_.suportedOrientations.front());
    if (const auto system = core.runtime.device().find<engine::System>()) {
        system->setAccelerometerFrequency(options_.frequency);
    }
}

void BVAccelerometerControl::activate() {
    engine::Loop& loop = core_.runtime.loop();
    readings_ = loop.subscribe<engine::AccelerometerEvent>([this](const auto& reading) { onAccelerate(reading); });
    orientations_ = loop.subscribe<engine::OrientationEvent>([this](const auto& event) { onChangeOrientation(event); });
}

void BVAccelerometerControl::deactivate() {
    readings_.reset();
    orientations_.reset();
}

bool BVAccelerometerControl::supports(Orientation orientation) const {
    return std::ranges::count(options_.suportedOrientations, orientation) > 0;
}

void BVAccelerometerControl::setOrientation(Orientation orientation) {
    // A device laid flat keeps the axes of its last upright orientation.
    if (!supports(orientation) || orientation == Orientation::FaceUp || orientation == Orientation::FaceDown) return;
    // Portrait gives no swap and sign 1, upside down no swap and -1, landscape left a swap and 1,
    // landscape right a swap and -1.
    swapsAxes_ = orientation == Orientation::LandscapeLeft || orientation == Orientation::LandscapeRight;
    sign_ = orientation == Orientation::Portrait || orientation == Orientation::LandscapeLeft ? 1 : -1;
}

Tilt BVAccelerometerControl::getGravityForEvent(const engine::AccelerometerEvent& reading) {
    const auto onScreenAxes = [this](double x, double y) { return swapsAxes_ ? Point{y, x} : Point{x, y}; };
    // The device's y points up, and the screen's down.
    const auto amplified = [this](Point lean) {
        return Point{options_.xAcceleration * lean.x, -options_.yAcceleration * lean.y} * sign_;
    };
    // Stored before calibration and gain, so that calibrate can take it over unchanged as the
    // neutral pose.
    raw_ = {onScreenAxes(reading.xGravity, reading.yGravity), onScreenAxes(reading.xInstant, reading.yInstant)};
    // In portrait with the default options, a y gravity of -0.5 becomes 0.5, which the scale of 2
    // turns into a lean of 1: the lower edge. Had the device been calibrated in that pose, the
    // difference would be 0 and the position the middle. Only gravity is clamped, not the instant
    // part.
    const Point gravity = amplified(raw_.gravity - neutral_.gravity);
    return {{limited(gravity.x, options_.xGravityMin, options_.xGravityMax),
             limited(gravity.y, options_.yGravityMin, options_.yGravityMax)},
            amplified(raw_.instant - neutral_.instant)};
}

void BVAccelerometerControl::onAccelerate(const engine::AccelerometerEvent& reading) {
    tilt_ = getGravityForEvent(reading);
    // The sum runs on through initialize and calibrate, which do not reset it.
    gravityTotal_ = gravityTotal_ + tilt_.instant;
    position_ = {placeBetween(box_.xMin, box_.xMax, options_.xGravityScale * tilt_.gravity.x),
                 placeBetween(box_.yMin, box_.yMax, options_.yGravityScale * tilt_.gravity.y)};
    // Dispatched last, so that listeners who ask the control find the same values as in the event.
    core_.runtime.loop().dispatch(AccelerometerControlEvent{position_, tilt_, gravityTotal_, reading});
}

}  // namespace bvkit
