/// A physics object that the player drags, and that snaps onto the nearest free target that it overlaps when released,
/// or back onto the one that it came from. It and its targets sit in groups that are neither moved nor scaled.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/TouchJoint.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Stage.hpp"

namespace bvkit {

class BVLatchable;

/// A base that makes a node a target. The node needs a body too, so that its overlaps are reported.
struct LatchTarget {
    virtual ~LatchTarget() = default;

    /// Its kind; it is no target while this is empty.
    std::string latchType;
    /// It takes no further latchable.
    bool latchFull = false;
};

/// Any kind of node as a target: `add<Latch<engine::Circle>>(Point{40, 40}, 20)`.
template <typename NodeType>
struct Latch final : NodeType, LatchTarget {
    using NodeType::NodeType;
};

struct LatchableConfig {
    using HoverCallback = std::function<void(BVLatchable&, engine::Node& other, const engine::CollisionEvent&)>;
    using LatchCallback = std::function<void(BVLatchable&, engine::Node* latch)>;

    /// Makes the joint follow at once, without swinging.
    static void defaultJointConfigurer(engine::TouchJoint& joint);

    std::set<std::string> latchesTo;
    /// The base rectangle, which takes touches where the object draws nothing.
    double width = 0, height = 0;
    double offsetX = 0, offsetY = 0;
    /// Runs in place of the making of the default body; an empty function leaves the object without a body.
    std::optional<std::function<void(BVLatchable&)>> customBuilder;
    // Of the default body, a sensor. Its shape is the base rectangle when none is given.
    double density = 1;
    std::vector<Point> shape;
    engine::CollisionFilter collisionFilter;
    std::function<void(engine::TouchJoint&)> jointConfigurer = defaultJointConfigurer;
    GameObjectCallbacks callbacks;
    GameObjectNotifications notifications;

    // These four run only while the controls are active. A hover is an overlap with a target of any kind.
    std::function<void(BVLatchable&, const TouchEvent&)> onTouch;
    std::function<void(BVLatchable&, const engine::CollisionEvent&)> onCollision;
    HoverCallback onHoverLatch;
    HoverCallback onUnhoverLatch;
    /// When a latching starts, and when it has finished.
    LatchCallback onLatch;
    LatchCallback onDidLatch;
};

/// It may be a target of other latchables. Targets are held weakly.
class BVLatchable : public engine::Group, public BVGameObject, public LatchTarget {
public:
    BVLatchable(BVCore& core, engine::PhysicsWorld& world, LatchableConfig config = {});

    /// Starts with the controls inactive.
    using BVGameObject::gameObject_start;
    /// The older way to start with the controls set; debug builds warn of it.
    void gameObject_start(bool active);

    /// Switching them off ends a drag and frees the object.
    void setLatchControlsActive(bool active);
    bool latchControlsActive() const { return controlsActive_; }
    /// The finger that drags it.
    std::optional<engine::TouchId> isFocused() const { return draggedBy_; }
    void finishTouch();
    void deleteJoints();

    /// Where a release would send it; null for nowhere.
    engine::Node* getPreferredLatch() const;
    /// Does nothing during a drag. The object cannot be touched while it travels.
    void latchTo(engine::Node* latch);
    engine::Node* currentLatch() const { return currentLatch_.get(); }
    void setCurrentLatch(engine::Node* latch);

    /// Forgets the overlapped targets, other than the current one, that are full or of another kind.
    void cleanLatches();
    /// The number of overlaps that are counted for a target.
    int latchReferenceCount(const engine::Node& latch) const;
    void setLatchReferenceCount(engine::Node& latch, int count);
    void incrementLatchReferenceCount(engine::Node& latch, int increment);

    bool touch(const TouchEvent& event);
    void collision(const engine::CollisionEvent& event);

    /// Later changes to its callbacks take effect.
    LatchableConfig& config() { return config_; }
    engine::Rect& baseRect() const { return *baseRect_; }

protected:
    void onStart() override { onStart(false); }
    void onStart(bool active);
    void onStop() override;

private:
    struct CountedLatch {
        engine::WeakNode latch;
        int count;
    };

    void addDefaultBody();
    void listenToTouches();
    void makeJoint(std::optional<engine::TouchJoint>& joint, Point anchor);
    Point referencePoint() const { return position() + baseRect_->position(); }
    void scheduleCheck(const engine::WeakNode& latch, Milliseconds delay, int checksLeft);
    void checkArrival(const engine::WeakNode& latch, int checksLeft);

    engine::PhysicsWorld& world_;
    LatchableConfig config_;
    Ref<engine::Rect> baseRect_;
    bool controlsActive_ = false;
    std::vector<CountedLatch> latches_;
    engine::WeakNode currentLatch_;
    std::optional<engine::TouchId> draggedBy_;
    std::optional<engine::TouchJoint> dragJoint_;
    std::optional<engine::TouchJoint> latchJoint_;
    Subscription touches_;
};

}  // namespace bvkit
