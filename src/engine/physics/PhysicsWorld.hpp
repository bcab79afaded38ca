/// A world of bodies that are tied to nodes. It advances once a frame for as long as it exists, and draws its bodies in
/// the hybrid mode. 30 content units make a meter.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Listeners.hpp"
#include "engine/physics/Body.hpp"

namespace engine {

class Runtime;

/// Two parts began or ceased to touch. It comes twice, with each of the two nodes as the target.
struct CollisionEvent {
    enum class Phase { Began, Ended };

    Phase phase;
    Node* target;
    /// Null when that node is gone.
    Node* other;
};

class PhysicsWorld {
public:
    /// `gravity` is in meters a second squared.
    explicit PhysicsWorld(Runtime& runtime, Point gravity = {0, 9.8});
    ~PhysicsWorld();

    /// Replaces the body that the node had. Throws for a polygon that cannot be simulated.
    std::shared_ptr<Body> addBody(Node& node, BodyType type, const std::vector<BodyPart>& parts = {BodyPart{}});
    /// Null without one.
    std::shared_ptr<Body> bodyOf(const Node& node) const;

    /// After the step, so a listener may add, move and remove whatever it likes.
    Listeners<void(const CollisionEvent&)> onCollision;

private:
    class Contacts;

    void step();
    void reportCollisions();

    Runtime& runtime_;
    std::unique_ptr<Contacts> contacts_;
    std::unique_ptr<b2World> world_;
    std::vector<std::shared_ptr<Body>> bodies_;
    Subscription frames_;
    Subscription drawing_;
    Lifetime lifetime_;
};

}  // namespace engine
