/*
 * Lets bodies fall onto a static floor and checks what the physics world does to their nodes and
 * reports to its listeners. The world is optional so that a listener can destroy it in the middle
 * of a simulation. Handles such as bodies and joints must stay usable after that.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Error.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/TouchJoint.hpp"
#include "engine/scene/Shapes.hpp"
#include "support/TestHost.hpp"

namespace engine {
namespace {

class PhysicsWorldTest : public testing::Test {
protected:
    // Runs after all the member initializers, so the floor declared last already exists.
    PhysicsWorldTest() { world->addBody(*floor, BodyType::Static); }

    std::shared_ptr<Body> drop(double x, BodyPart part = {}) {
        part.radius = 10;
        return world->addBody(*host.stage().add<Circle>(Point{x, 100}, 10), BodyType::Dynamic, {part});
    }

    support::TestHost host;
    // Declared after the host, whose runtime it uses, and therefore destroyed before it.
    std::optional<PhysicsWorld> world{std::in_place, host.runtime()};
    Ref<Rect> floor = host.stage().add<Rect>(Point{160, 410}, Size{320, 20});
};

TEST_F(PhysicsWorldTest, SolidsRestSensorsReportAndFilteredBodiesPass) {
    const auto solid = drop(50);
    const auto sensor = drop(100, {.isSensor = true});
    // The mask leaves out the floor's category, so the two neither collide nor report a contact.
    const auto filtered = drop(150, {.filter = {.maskBits = 2}});
    std::map<Node*, std::vector<CollisionEvent::Phase>> phases;
    world->onCollision.add([&](const CollisionEvent& event) {
        if (event.other == floor.get()) phases[event.target].push_back(event.phase);
    });
    host.wait(4s);
    // The floor's top lies at 410 - 10 = 400, and the ball's radius is 10, so it rests at 390. The
    // sensor falls through, which gives it both a beginning and an end of contact.
    EXPECT_NEAR(solid->node()->y(), 390, 0.5);
    EXPECT_GT(sensor->node()->y(), 500);
    EXPECT_THAT(phases[sensor->node()],
                testing::ElementsAre(CollisionEvent::Phase::Began, CollisionEvent::Phase::Ended));
    EXPECT_FALSE(phases.contains(filtered->node()));

    // Moving the node must move its static body too and wake the ball that may have gone to sleep
    // on it.
    floor->setX(1000);
    host.wait(1s);
    EXPECT_GT(solid->node()->y(), 500);
}

TEST_F(PhysicsWorldTest, AListenerMayRemoveNodesAndEvenTheWorld) {
    const auto ball = drop(50);
    const auto survivor = drop(100, {.density = 0, .filter = {.maskBits = 2}});
    TouchJoint joint(*survivor, {100, 100});
    joint.setTarget({200, 50});
    world->onCollision.add([&](const CollisionEvent& event) {
        // Removing the ball ends its contact, and that event destroys the world from inside the
        // world's own listener.
        if (event.phase == CollisionEvent::Phase::Ended) return world.reset();
        if (event.target != floor.get()) event.target->removeSelf();
    });
    host.wait(3s);
    EXPECT_FALSE(world);
    EXPECT_EQ(ball->node(), nullptr);
    // The joint had pulled this body to x = 200 before the ball landed, and the node stays where
    // the world left it.
    EXPECT_NEAR(survivor->node()->x(), 200, 0.5);
    // Without a world these calls do nothing, and the velocity reads as zero.
    joint.setTarget({0, 0});
    survivor->setLinearVelocity({5, 5});
    EXPECT_EQ(survivor->linearVelocity(), Point{});
}

TEST_F(PhysicsWorldTest, RefusesWhatCannotBeSimulated) {
    // Too few points, points on one line, a repeated point, and a coordinate that is not a number.
    for (const auto& shape : {std::vector<Point>{{0, 0}, {5, 5}},
                              {{0, 0}, {5, 5}, {10, 10}},
                              {{0, 0}, {0, 0}, {9, 0}, {0, 9}},
                              {{0, 0}, {9, 0}, {0, std::nan("")}}}) {
        EXPECT_THROW(world->addBody(*floor, BodyType::Dynamic, {{.shape = shape}}), Error);
    }
    // A static body cannot be dragged, so a joint on it is refused.
    EXPECT_THROW(TouchJoint(*world->bodyOf(*floor), {}), Error);
}

TEST_F(PhysicsWorldTest, TheHybridModeDrawsTheBodies) {
    floor->setVisible(false);
    // This point lies on the top edge of the floor. The node is hidden, so any green there comes
    // from the drawing of its body.
    const auto green = [&] { return host.pixelAt({160, 400}).g; };
    EXPECT_EQ(green(), 0);
    host.runtime().setDrawMode(DrawMode::Hybrid);
    EXPECT_GT(green(), 200);
}

}  // namespace
}  // namespace engine
