#include "bvkit/BVGameKit/BVPhysicsGroup.hpp"

#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {

BVPhysicsGroup::BVPhysicsGroup(BVCore& core)
    : frames_(core.runtime.loop().subscribe<engine::FrameEvent>([this](const auto&) { setPosition(position()); })) {}

void BVPhysicsGroup::setPosition(Point position) {
    Group::setPosition(position);
    const Point change = position - std::exchange(applied_, position);
    for (const auto& child : children())
        child->translate(change);
}

/// The point that cancels the position, so that the group's origin stays at its parent's.
Point BVPhysicsGroup::pivot() const {
    return engine::Transform::of({}, rotation(), xScale(), yScale()).inverse().apply(position());
}

}  // namespace bvkit
