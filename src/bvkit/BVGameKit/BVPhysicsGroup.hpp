/// A group for physics bodies, which know only their place in their parent. Its position is virtual: changing it moves
/// the children one by one, while the group stays where it is.
#pragma once

#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/scene/Group.hpp"

namespace bvkit {

class BVCore;

class BVPhysicsGroup final : public engine::Group {
public:
    explicit BVPhysicsGroup(BVCore& core);

    // These move the children at once. A change through the plain node, such as a tween's, moves them within the frame.
    void setX(double x) { setPosition({x, y()}); }
    void setY(double y) { setPosition({x(), y}); }
    void setPosition(Point position);

protected:
    Point pivot() const override;

private:
    /// The position that the children have been moved for.
    Point applied_;
    Subscription frames_;
};

}  // namespace bvkit
