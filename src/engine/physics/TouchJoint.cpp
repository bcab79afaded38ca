/*
 * Drags a body with a Box2D mouse joint between it and the world's ground. The setters and the
 * destructor reach the joint through `joint()`, which is null once the body has ended, because
 * Box2D destroys the joint along with the body.
 */
#include "engine/physics/TouchJoint.hpp"

#include "engine/core/Error.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/Meters.hpp"

namespace engine {
namespace {

constexpr float kForcePerKilogram = 1000;

/// The joint needs a second body that it never moves: the world's own, which alone stands for no `Body`.
b2Body* groundOf(b2World& world) {
    // Box2D puts new bodies at the front of its list, so the ground, made first, comes last. The
    // walk relies on `PhysicsWorld` having made it.
    b2Body* body = world.GetBodyList();
    while (body->GetUserData().pointer != 0)
        body = body->GetNext();
    return body;
}

}  // namespace

TouchJoint::TouchJoint(Body& body, Point anchor) : target_(anchor) {
    // `joint_` stays null, so the setters have nothing to act on.
    if (body.isRemoved()) return;
    require(body.body_->GetType() == b2_dynamicBody, "a touch joint needs a dynamic body");
    // The joint fixes its grip relative to the body's present place, so a node moved since the
    // last step has to be carried over first.
    body.followNode();
    b2World& world = *body.body_->GetWorld();
    b2MouseJointDef definition;
    definition.bodyA = groundOf(world);
    definition.bodyB = body.body_;
    definition.target = meters::from(anchor);
    definition.maxForce = kForcePerKilogram * body.body_->GetMass();
    joint_ = static_cast<b2MouseJoint*>(world.CreateJoint(&definition));
    // Must come before `tuneSpring`, which asks `joint()` and so this watch.
    bodyAlive_ = body.lifetime().watch();
    tuneSpring();
}

TouchJoint::~TouchJoint() {
    if (joint()) joint_->GetBodyB()->GetWorld()->DestroyJoint(joint_);
}

void TouchJoint::setTarget(Point target) {
    target_ = target;
    if (joint()) joint_->SetTarget(meters::from(target));
}

void TouchJoint::setMaxForce(double force) {
    if (joint()) joint_->SetMaxForce(meters::notNegative(force));
}

void TouchJoint::setFrequency(double frequency) {
    frequency_ = frequency;
    tuneSpring();
}

void TouchJoint::setDampingRatio(double ratio) {
    dampingRatio_ = ratio;
    tuneSpring();
}

void TouchJoint::tuneSpring() {
    if (!joint()) return;
    float stiffness = 0;
    float damping = 0;
    // The ground has no mass, so the body's alone counts: 1 kg at 5 Hz and a ratio of 0.7 gives a
    // stiffness of about 987 and a damping of about 44.
    b2LinearStiffness(stiffness, damping, meters::notNegative(frequency_), meters::notNegative(dampingRatio_),
                      joint_->GetBodyA(), joint_->GetBodyB());
    joint_->SetStiffness(stiffness);
    joint_->SetDamping(damping);
}

}  // namespace engine
