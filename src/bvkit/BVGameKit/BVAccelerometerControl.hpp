/// Maps the tilt of the device into a box, without smoothing.
#pragma once

#include <vector>

#include "bvkit/BVCore/Vocabulary.hpp"
#include "bvkit/BVGameKit/GameControl.hpp"
#include "engine/core/Events.hpp"

namespace bvkit {

class BVCore;

/// A reading along the screen's axes.
struct Tilt {
    Point gravity;
    Point instant;
};

/// "accelerometerControl", application-wide, for each reading.
struct AccelerometerControlEvent {
    Point position;
    Tilt tilt;
    /// The sum of all instant values so far.
    Point gravityTotal;
    engine::AccelerometerEvent reading;
};

struct AccelerometerControlOptions {
    /// The edges of the visible screen when absent.
    std::optional<double> xMin, xMax, yMin, yMax;
    double xAcceleration = 1, yAcceleration = 1;
    double xGravityMin = -0.5, xGravityMax = 0.5;
    double yGravityMin = -0.5, yGravityMax = 0.5;
    /// The share of the box that one unit of gravity covers.
    double xGravityScale = 2, yGravityScale = 2;
    /// Readings a second.
    double frequency = 10;
    std::vector<engine::Orientation> suportedOrientations{engine::Orientation::Portrait,
                                                          engine::Orientation::PortraitUpsideDown};
};

class BVAccelerometerControl final : public GameControl {
public:
    explicit BVAccelerometerControl(BVCore& core, AccelerometerControlOptions options = {});

    void initialize() override { position_ = box_.center(); }
    void calibrate() override { neutral_ = raw_; }
    void activate() override;
    void deactivate() override;
    std::optional<Point> position() const override { return position_; }

    /// One that is not supported, or that lies flat, changes nothing.
    void setOrientation(engine::Orientation orientation);
    /// The reading after calibration, gain and clamp. It becomes the pose that `calibrate` takes.
    Tilt getGravityForEvent(const engine::AccelerometerEvent& reading);
    void onAccelerate(const engine::AccelerometerEvent& reading);
    void onChangeOrientation(const engine::OrientationEvent& event) { setOrientation(event.type); }

    const Tilt& tilt() const { return tilt_; }
    Point gravityTotal() const { return gravityTotal_; }

private:
    bool supports(engine::Orientation orientation) const;

    BVCore& core_;
    AccelerometerControlOptions options_;
    Bounds box_;
    bool swapsAxes_ = false;
    double sign_ = 1;
    Tilt raw_;
    Tilt neutral_;
    Tilt tilt_;
    Point gravityTotal_;
    Point position_;
    Subscription readings_;
    Subscription orientations_;
};

}  // namespace bvkit
