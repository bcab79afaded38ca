/// What tweens need of physical things, without knowing the physics.
#pragma once

#include "engine/core/Geometry.hpp"
#include "engine/core/Lifetime.hpp"

namespace engine {

/// A body with a linear velocity, in content units a second.
class Movable {
public:
    virtual ~Movable() = default;

    virtual Point linearVelocity() const = 0;
    virtual void setLinearVelocity(Point velocity) = 0;
    virtual const Lifetime& lifetime() const = 0;
};

/// A joint that pulls its body towards a target.
class Steerable {
public:
    virtual ~Steerable() = default;

    virtual Point target() const = 0;
    virtual void setTarget(Point target) = 0;
    virtual const Lifetime& lifetime() const = 0;
};

}  // namespace engine
