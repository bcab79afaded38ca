/*
 * Moves an object with two touch joints, one that follows the finger and one that pulls it onto a
 * target. Collisions keep a count of overlaps for each target; a release ends the drag, picks the
 * nearest counted target and hands it to latchTo. From there a chain of timers watches the speed
 * until the object arrives, and touches stay unsubscribed until the last check. The controls flag
 * gates touches, collisions and the travel.
 */
#include "bvkit/BVGameKit/BVLatchable.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/CallStack.hpp"

namespace bvkit {
namespace {

using engine::Node;

constexpr double kLinearDamping = 22;
constexpr std::string_view kLatchTravel = "kLatchTravel";
constexpr Milliseconds kFirstCheck = 30ms;
constexpr int kMostChecks = 11;
/// The next check comes a little before half of the time that the rest of the way would take.
constexpr Milliseconds kTimeScale = 450ms;
// In content units a second.
constexpr double kSpeedThreshold = 100;
constexpr double kArrivedSpeed = 1;

// Serves for both distance and speed. A target 5 away to the side beats one at 3 and 3, which
// counts as 6.
double manhattan(Point vector) {
    return std::abs(vector.x) + std::abs(vector.y);
}

// A null node gives null here, so isFull and kindOf accept null and answer false and an empty
// kind.
const LatchTarget* asTarget(const Node* node) {
    return dynamic_cast<const LatchTarget*>(node);
}

bool isFull(const Node* node) {
    return asTarget(node) && asTarget(node)->latchFull;
}

std::string kindOf(const Node* node) {
    return asTarget(node) ? asTarget(node)->latchType : "";
}

}  // namespace

void LatchableConfig::defaultJointConfigurer(engine::TouchJoint& joint) {
    joint.setMaxForce(1'000'000);
    joint.setFrequency(10'000);
    joint.setDampingRatio(1);
}

// The base reads its callbacks from the parameter before config_ takes it by move. The rectangle
// is declared after config_ and so can read the stored one.
BVLatchable::BVLatchable(BVCore& core, engine::PhysicsWorld& world, LatchableConfig config)
    : BVGameObject(core, config.callbacks, config.notifications),
      world_(world),
      config_(std::move(config)),
      baseRect_(add<engine::Rect>(Point{config_.offsetX, config_.offsetY}, Size{config_.width, config_.height})) {
    baseRect_->setVisible(false);
    baseRect_->setHitTestable(true);
    if (config_.customBuilder) {
        engine::call(*config_.customBuilder, *this);
    } else {
        addDefaultBody();
    }
}

void BVLatchable::addDefaultBody() {
    const engine::BodyPart sensor{
        .shape = config_.shape.empty() ? engine::cornersOf(baseRect_->boundsInParent()) : config_.shape,
        .density = config_.density,
        .isSensor = true,
        .filter = config_.collisionFilter};
    const auto body = world_.addBody(*this, engine::BodyType::Dynamic, {sensor});
    // Without gravity or rotation the object stays where a joint leaves it, and the damping brings
    // it to rest.
    body->setGravityScale(0);
    body->setFixedRotation(true);
    body->setLinearDamping(kLinearDamping);
}

void BVLatchable::gameObject_start(bool active) {
    if (core().config.debug) {
        core().print(
            "BVLatchable : WARNING : DEPRECATED - passing the 'active' flag in BVLatchable gameObject_start is "
            "deprecated. Always set the active status with setLatchControlsActive(true) or "
            "setLatchControlsActive(false) instead.\n" +
            engine::callStack());
    }
    feed(Input::Start, [this, active](Input) { onStart(active); });
}

void BVLatchable::onStart(bool active) {
    listenToTouches();
    keepUntilStop(world_.onCollision.subscribe([this](const engine::CollisionEvent& event) {
        // The world reports the collisions of other bodies too.
        if (event.target == this) collision(event);
    }));
    setLatchControlsActive(active);
    BVGameObject::onStart();
}

void BVLatchable::onStop() {
    // Keeps the object alive to the end of this method, should the base's stop lead to its last
    // owner letting go.
    const auto held = weak_from_this().lock();
    BVGameObject::onStop();
    setLatchControlsActive(false);
    touches_.reset();
}

void BVLatchable::listenToTouches() {
    touches_ = onTouch.subscribe([this](const TouchEvent& event) { return touch(event); });
}

void BVLatchable::setLatchControlsActive(bool active) {
    controlsActive_ = active;
    if (!active) deleteJoints();
}

void BVLatchable::finishTouch() {
    // The finger is cleared before the focus is released, so a nested call finds no drag to end.
    if (std::exchange(draggedBy_, std::nullopt)) core().runtime.stage().releaseFocus(*this);
    dragJoint_.reset();
}

void BVLatchable::deleteJoints() {
    finishTouch();
    latchJoint_.reset();
}

void BVLatchable::makeJoint(std::optional<engine::TouchJoint>& joint, Point anchor) {
    // An object without a body gets no joint, which is why callers test the optional before using
    // it.
    if (const auto body = world_.bodyOf(*this)) engine::call(config_.jointConfigurer, joint.emplace(*body, anchor));
}

bool BVLatchable::touch(const TouchEvent& event) {
    if (controlsActive_) engine::call(config_.onTouch, *this, event);
    // Tested after the callback, because onTouch may have switched the controls off.
    if (!controlsActive_) return false;
    if (event.phase == TouchPhase::Began) {
        // A grab also drops the latch joint, so the object comes off its target. A second finger
        // takes the drag over.
        deleteJoints();
        core().runtime.stage().setFocus(*this, event.id);
        draggedBy_ = event.id;
        makeJoint(dragJoint_, event.position);
    } else if (event.id == draggedBy_ && event.isOver()) {
        // Must come before latchTo, which does nothing while a finger still drags the object.
        finishTouch();
        if (Node* latch = getPreferredLatch()) latchTo(latch);
    } else if (event.id == draggedBy_ && dragJoint_) {
        dragJoint_->setTarget(event.position);
    }
    return true;
}

void BVLatchable::collision(const engine::CollisionEvent& event) {
    if (!controlsActive_) return;
    engine::call(config_.onCollision, *this, event);
    const std::string kind = kindOf(event.other);
    if (kind.empty() || event.other == this) return;
    if (event.phase == engine::CollisionEvent::Phase::Began) {
        if (config_.latchesTo.contains(kind)) incrementLatchReferenceCount(*event.other, 1);
        engine::call(config_.onHoverLatch, *this, *event.other, event);
    } else {
        // Only wanted kinds were counted at the start, but an end of another kind does no harm: 0
        // - 1 gives -1, which is stored as no entry.
        incrementLatchReferenceCount(*event.other, -1);
        engine::call(config_.onUnhoverLatch, *this, *event.other, event);
    }
}

Node* BVLatchable::getPreferredLatch() const {
    const auto distanceTo = [this](const Node* latch) { return manhattan(latch->position() - referencePoint()); };
    Node* nearest = nullptr;
    for (const CountedLatch& counted : latches_) {
        Node* const latch = counted.latch.get();
        // The current target is passed over so that a free neighbour wins; it is the fallback when
        // none is left.
        if (!latch || latch == currentLatch() || latch == this || isFull(latch)) continue;
        if (!nearest || distanceTo(latch) < distanceTo(nearest)) nearest = latch;
    }
    return nearest ? nearest : currentLatch();
}

void BVLatchable::latchTo(Node* latch) {
    if (draggedBy_) return;
    // The target is recorded even with the controls off, though the object then does not move.
    setCurrentLatch(latch);
    if (!controlsActive_) return;
    deleteJoints();
    touches_.reset();
    const engine::WeakNode goal = latch ? engine::WeakNode(*latch) : engine::WeakNode();
    // Anchored at the reference point and aimed at the target's position, the joint brings the
    // base rectangle's position, not the object's, onto the target.
    if (goal.get()) makeJoint(latchJoint_, referencePoint());
    if (latchJoint_) latchJoint_->setTarget(latch->position());
    // A body that has not yet begun to move would pass for arrived, so the first check waits. With
    // no way to go, one check without delay is enough.
    const bool travels = goal.get() && latch->position() != referencePoint();
    scheduleCheck(goal, travels ? kFirstCheck : 0ms, travels ? kMostChecks : 1);
    engine::call(config_.onLatch, *this, goal.get());
}

void BVLatchable::scheduleCheck(const engine::WeakNode& latch, Milliseconds delay, int checksLeft) {
    // The target is captured weakly, since it may vanish during the travel.
    startTimer(kLatchTravel, delay, [=, this] { checkArrival(latch, checksLeft - 1); });
}

void BVLatchable::checkArrival(const engine::WeakNode& latch, int checksLeft) {
    const auto body = world_.bodyOf(*this);
    const Point velocity = body ? body->linearVelocity() : Point{};
    // The travel ends when the target is gone, the object is nearly still or the checks run out,
    // so touches always come back after at most kMostChecks checks.
    if (!latch.get() || manhattan(velocity) < kArrivedSpeed || checksLeft == 0) {
        listenToTouches();
        return engine::call(config_.onDidLatch, *this, latch.get());
    }
    const Point way = latch.get()->position() - referencePoint();
    const bool across = std::abs(way.x) >= std::abs(way.y);
    const double distance = std::abs(across ? way.x : way.y);
    const double speed = std::abs(across ? velocity.x : velocity.y);
    // With 200 units left at 400 a second, the next check comes after 450 ms * 200 / 400 = 225 ms.
    scheduleCheck(latch, speed > kSpeedThreshold ? kTimeScale * distance / speed : 0ms, checksLeft);
}

void BVLatchable::setCurrentLatch(Node* latch) {
    if (!latch) {
        currentLatch_ = {};
        latchJoint_.reset();
    } else if (!latch->isRemoved() && latch != currentLatch() && latch != this) {
        currentLatch_ = engine::WeakNode(*latch);
        setLatchReferenceCount(*latch, 1);
    }
}

void BVLatchable::cleanLatches() {
    std::erase_if(latches_, [this](const CountedLatch& counted) {
        const Node* latch = counted.latch.get();
        return latch != currentLatch() && (isFull(latch) || !config_.latchesTo.contains(kindOf(latch)));
    });
}

int BVLatchable::latchReferenceCount(const Node& latch) const {
    const auto found = std::ranges::find(latches_, &latch, [](const auto& counted) { return counted.latch.get(); });
    return found == latches_.end() ? 0 : found->count;
}

void BVLatchable::setLatchReferenceCount(Node& latch, int count) {
    // Entries of vanished targets are swept out along with the old entry for this one, and a count
    // of zero or less leaves it forgotten.
    std::erase_if(latches_, [&](const auto& counted) { return !counted.latch.get() || counted.latch.get() == &latch; });
    if (count > 0) latches_.push_back({engine::WeakNode(latch), count});
}

void BVLatchable::incrementLatchReferenceCount(Node& latch, int increment) {
    setLatchReferenceCount(latch, latchReferenceCount(latch) + increment);
}

}  // namespace bvkit
