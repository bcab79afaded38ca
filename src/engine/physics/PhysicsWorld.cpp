/*
 * Runs a Box2D world along with the frames. Each frame event carries moved nodes into their
 * bodies, drops removed bodies, steps the simulation and writes the results back to the nodes.
 * Only then do the collisions that were queued during the step go out, so listeners see nodes in
 * their new places.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include "engine/Runtime.hpp"
#include "engine/physics/Meters.hpp"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Only for fixtures of a `Body`: the ground has no such pointer, but without fixtures it never
// touches anything.
WeakNode nodeOf(b2Fixture& fixture) {
    Node* node = reinterpret_cast<const Body*>(fixture.GetBody()->GetUserData().pointer)->node();
    return node ? WeakNode(*node) : WeakNode();
}

}  // namespace

/// The simulation reports in the middle of its step, when nothing may change, so its reports wait here.
class PhysicsWorld::Contacts final : public b2ContactListener {
public:
    struct Report {
        CollisionEvent::Phase phase;
        WeakNode target;
        WeakNode other;
    };

    // Leaves an empty list behind, so contacts that end because a listener removes a body wait for
    // the next step and do not change the list being walked.
    std::vector<Report> take() { return std::exchange(waiting_, {}); }

private:
    void BeginContact(b2Contact* contact) override { note(CollisionEvent::Phase::Began, *contact); }
    void EndContact(b2Contact* contact) override { note(CollisionEvent::Phase::Ended, *contact); }

    // The nodes are held weakly, since a listener may destroy one before its report is delivered.
    void note(CollisionEvent::Phase phase, b2Contact& contact) {
        const WeakNode first = nodeOf(*contact.GetFixtureA());
        const WeakNode second = nodeOf(*contact.GetFixtureB());
        waiting_.push_back({phase, first, second});
        waiting_.push_back({phase, second, first});
    }

    std::vector<Report> waiting_;
};

PhysicsWorld::PhysicsWorld(Runtime& runtime, Point gravity)
    : runtime_(runtime),
      contacts_(std::make_unique<Contacts>()),
      world_(std::make_unique<b2World>(b2Vec2(meters::bounded(gravity.x), meters::bounded(gravity.y)))),
      frames_(runtime.loop().subscribe<FrameEvent>([this](const FrameEvent&) { step(); })),
      drawing_(runtime.onDrawBodies.subscribe([this](DrawList& list, const Transform& contentToPixels) {
          for (const auto& body : bodies_)
              body->draw(list, contentToPixels);
      })) {
    world_->SetContactListener(contacts_.get());
    // A sleeping body would not notice a node that is moved onto it or from under it.
    world_->SetAllowSleeping(false);
    // A static body without fixtures or user data, to which touch joints are fastened.
    const b2BodyDef ground;
    world_->CreateBody(&ground);
}

// Others may hold a `Body` for longer than the world, so each leaves while the Box2D world still
// exists. Its destructor then has nothing left to destroy.
PhysicsWorld::~PhysicsWorld() {
    for (const auto& body : bodies_)
        body->remove();
}

std::shared_ptr<Body> PhysicsWorld::addBody(Node& node, BodyType type, const std::vector<BodyPart>& parts) {
    // Made before the former body goes, so a refused polygon throws and leaves the former one in
    // place. The removed one stays in `bodies_` until the next step.
    const auto body = std::make_shared<Body>(*world_, node, type, parts);
    if (const auto former = bodyOf(node)) former->remove();
    return bodies_.emplace_back(body);
}

std::shared_ptr<Body> PhysicsWorld::bodyOf(const Node& node) const {
    const auto found =
        std::ranges::find_if(bodies_, [&](const auto& body) { return body->node() == &node && !body->isRemoved(); });
    return found == bodies_.end() ? nullptr : *found;
}

void PhysicsWorld::step() {
    // A body whose node is gone counts as removed, but its Box2D body is still in the world until
    // `remove` is called.
    for (const auto& body : bodies_)
        body->isRemoved() ? body->remove() : body->followNode();
    std::erase_if(bodies_, [](const auto& body) { return body->isRemoved(); });
    // The length is `kStep` whatever time the frame took, so all steps are equal.
    world_->Step(static_cast<float>(Seconds(kStep).count()), kVelocityIterations, kPositionIterations);
    for (const auto& body : bodies_)
        body->moveNode();
    reportCollisions();
}

void PhysicsWorld::reportCollisions() {
    // A listener may end this world, after which its members must not be touched, so the watch is
    // checked ahead of each report.
    const auto alive = lifetime_.watch();
    Loop& loop = runtime_.loop();
    for (const Contacts::Report& report : contacts_->take()) {
        if (alive.expired()) return;
        onCollision.each([&](const auto& listener) {
            // Looked up anew for each listener, because the one before may have destroyed the
            // target.
            if (Node* target = report.target.get()) {
                loop.protect([&] { listener({report.phase, target, report.other.get()}); });
            }
        });
    }
}

}  // namespace engine
