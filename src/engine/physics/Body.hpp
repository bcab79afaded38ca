/// A physics body, tied to a node: each step moves the node, and moving the node moves the body. The node's position
/// in its parent is its place in the world.
#pragma once

#include <span>

#include "engine/core/Motion.hpp"
#include "engine/physics/BodyPart.hpp"
#include "engine/scene/WeakNode.hpp"

class b2Body;
class b2World;

namespace engine {

enum class BodyType { Static, Kinematic, Dynamic };

/// Made by a `PhysicsWorld`. It ends with its node or its world; every operation is harmless from then on.
class Body final : public Movable {
public:
    Body(b2World& world, Node& node, BodyType type, std::span<const BodyPart> parts);
    ~Body() override { remove(); }

    /// Null once it is removed or destroyed.
    Node* node() const { return node_.get(); }
    /// Takes the body out of the world and leaves its node alone.
    void remove();
    bool isRemoved() const { return !body_ || !node(); }

    Point linearVelocity() const override;
    void setLinearVelocity(Point velocity) override;
    void setGravityScale(double scale);
    void setLinearDamping(double damping);
    void setFixedRotation(bool fixed);

    const Lifetime& lifetime() const override { return lifetime_; }

private:
    friend class PhysicsWorld;
    friend class TouchJoint;

    void ensureMass();
    void followNode();
    void moveNode();
    void draw(DrawList& list, const Transform& contentToPixels) const;

    WeakNode node_;
    b2Body* body_ = nullptr;
    /// Where the node stood when the two last agreed.
    Point position_;
    double rotation_ = 0;
    Lifetime lifetime_;
};

}  // namespace engine
