/// Moves, scales and weighs the parts of a physics body before it is made. What is named after a shape or a part
/// changes it in place; what is named after a body gives changed copies. Areas and masses count in content units.
#pragma once

#include <vector>

#include "engine/physics/BodyPart.hpp"

namespace bvkit::BVGeometryAndPhysics {

using Outline = std::vector<engine::Point>;
using Parts = std::vector<engine::BodyPart>;

// Circles do not move.
void translateShape(Outline& shape, double offX, double offY);
void translatePart(engine::BodyPart& part, double offX, double offY);
Parts translateBody(double offX, double offY, Parts parts);

// A mirrored polygon keeps its winding. Circles follow `scaleR` alone.
void scaleShapeDimensions(Outline& shape, double scaleX, double scaleY);
void scalePartDimensions(engine::BodyPart& part, double scaleX, double scaleY, double scaleR);
Parts scaleBodyDimensions(double scaleX, double scaleY, double scaleR, Parts parts);

double getShapeArea(const Outline& shape);
double getPartArea(const engine::BodyPart& part);
double getBodyArea(const Parts& parts);

void scalePartDensity(engine::BodyPart& part, double densityScale);
Parts scaleBodyDensity(double densityScale, Parts parts);
double getPartMass(const engine::BodyPart& part);
double getBodyMass(const Parts& parts);
/// Throws for a body without mass.
Parts setBodyMass(double mass, const Parts& parts);

}  // namespace bvkit::BVGeometryAndPhysics
