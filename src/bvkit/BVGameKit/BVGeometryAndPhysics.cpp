/*
 * Shape functions work on lists of corners, and part functions add the circle, which is a part
 * with an empty shape and a radius. Body functions run them over a list taken by value, so the
 * caller's parts stay as they were. Mass is area times density, and setBodyMass reaches its goal
 * through density alone.
 */
#include "bvkit/BVGameKit/BVGeometryAndPhysics.hpp"

#include <algorithm>
#include <functional>
#include <numbers>
#include <numeric>

#include "engine/core/Error.hpp"

namespace bvkit::BVGeometryAndPhysics {

using engine::BodyPart;
using engine::Point;

void translateShape(Outline& shape, double offX, double offY) {
    for (Point& corner : shape)
        corner = corner + Point{offX, offY};
}

void translatePart(BodyPart& part, double offX, double offY) {
    translateShape(part.shape, offX, offY);
}

Parts translateBody(double offX, double offY, Parts parts) {
    for (BodyPart& part : parts)
        translatePart(part, offX, offY);
    return parts;
}

void scaleShapeDimensions(Outline& shape, double scaleX, double scaleY) {
    for (Point& corner : shape)
        corner = {corner.x * scaleX, corner.y * scaleY};
    // Mirroring along one axis turns the winding round, and reversing the corners restores it.
    // Scales of -1 and -1 give a product of 1, a half turn, so the order stays.
    if (scaleX * scaleY < 0) std::ranges::reverse(shape);
}

void scalePartDimensions(BodyPart& part, double scaleX, double scaleY, double scaleR) {
    // A scaleR of -2 doubles the radius, as a negative one would make no sense.
    if (part.shape.empty()) part.radius *= std::abs(scaleR);
    scaleShapeDimensions(part.shape, scaleX, scaleY);
}

Parts scaleBodyDimensions(double scaleX, double scaleY, double scaleR, Parts parts) {
    for (BodyPart& part : parts)
        scalePartDimensions(part, scaleX, scaleY, scaleR);
    return parts;
}

double getShapeArea(const Outline& shape) {
    return engine::polygonArea(shape);
}

double getPartArea(const BodyPart& part) {
    return part.shape.empty() ? std::numbers::pi * part.radius * part.radius : getShapeArea(part.shape);
}

double getBodyArea(const Parts& parts) {
    // Parts are summed one by one, so an overlap between two counts twice.
    return std::transform_reduce(parts.begin(), parts.end(), 0.0, std::plus(), getPartArea);
}

void scalePartDensity(BodyPart& part, double densityScale) {
    part.density *= densityScale;
}

Parts scaleBodyDensity(double densityScale, Parts parts) {
    for (BodyPart& part : parts)
        scalePartDensity(part, densityScale);
    return parts;
}

double getPartMass(const BodyPart& part) {
    return getPartArea(part) * part.density;
}

double getBodyMass(const Parts& parts) {
    return std::transform_reduce(parts.begin(), parts.end(), 0.0, std::plus(), getPartMass);
}

Parts setBodyMass(double mass, const Parts& parts) {
    const double current = getBodyMass(parts);
    // The division below needs a mass other than zero.
    engine::require(current != 0, "ERROR : BVGeometryAndPhysics : setBodyMass - the body has no mass");
    // Setting a mass of 4 to 10 multiplies each density by 2.5, so the parts keep their shares.
    return scaleBodyDensity(mass / current, parts);
}

}  // namespace bvkit::BVGeometryAndPhysics
