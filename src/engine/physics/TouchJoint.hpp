/// A spring that pulls one point of a body towards a target, as a finger does. It pulls for as long as it exists.
#pragma once

#include "engine/core/Motion.hpp"

class b2MouseJoint;

namespace engine {

class Body;

/// Every operation is harmless once its body has ended.
class TouchJoint final : public Steerable {
public:
    /// Takes hold of a dynamic body at `anchor`, in world coordinates; that is the first target too.
    TouchJoint(Body& body, Point anchor);
    ~TouchJoint() override;

    Point target() const override { return target_; }
    void setTarget(Point target) override;

    /// In newtons; at first 1000 for each kilogram of the body.
    void setMaxForce(double force);
    /// In hertz; the higher, the tighter it follows.
    void setFrequency(double frequency);
    /// At 1 it does not swing past its target.
    void setDampingRatio(double ratio);

    const Lifetime& lifetime() const override { return lifetime_; }

private:
    /// Null once the body has ended, which takes its joints with it.
    b2MouseJoint* joint() const { return bodyAlive_.expired() ? nullptr : joint_; }
    void tuneSpring();

    b2MouseJoint* joint_ = nullptr;
    Lifetime::Watch bodyAlive_;
    Point target_;
    double frequency_ = 5;
    double dampingRatio_ = 0.7;
    Lifetime lifetime_;
};

}  // namespace engine
