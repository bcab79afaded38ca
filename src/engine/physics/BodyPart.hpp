/// What a physics body is made of.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Geometry.hpp"

namespace engine {

/// Two parts meet when the category of each is in the mask of the other. Parts of one positive group always meet, and
/// those of one negative group never do.
struct CollisionFilter {
    std::uint16_t categoryBits = 1;
    std::uint16_t maskBits = 0xFFFF;
    std::int16_t groupIndex = 0;
};

/// A polygon, else a circle, else the box of its node. Coordinates count from the node's position.
struct BodyPart {
    /// Three to eight corners of a convex outline.
    std::vector<Point> shape;
    double radius = 0;
    double density = 1;
    double friction = 0.3;
    double bounce = 0.2;
    /// A sensor reports overlaps and pushes nothing.
    bool isSensor = false;
    CollisionFilter filter;
};

/// Whatever the winding.
double polygonArea(std::span<const Point> corners);
/// Top left, top right, bottom right, bottom left.
std::vector<Point> cornersOf(const Bounds& box);

}  // namespace engine
