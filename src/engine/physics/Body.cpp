/*
 * Ties one Box2D body to one scene node. The parts become Box2D shapes, checked before the body is
 * made; after that `followNode` carries the node's place into the simulation and `moveNode`
 * carries the result back. Both work against `position_` and `rotation_`, the last place on which
 * the two agreed, and both do nothing once the node or the Box2D body is gone.
 */
#include "engine/physics/Body.hpp"

#include <numbers>
#include <variant>

#include "engine/core/Error.hpp"
#include "engine/physics/Meters.hpp"
#include "engine/scene/Shapes.hpp"

namespace engine {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
/// Below these, in content units, the simulation cannot tell corners apart.
constexpr double kLeastEdge = 0.1;
constexpr double kLeastArea = 0.1;
constexpr int kDrawnCircleCorners = 32;
constexpr Color kDynamicColor{1, 0.6, 0.1};
constexpr Color kFixedColor{0.3, 1, 0.4};

using Outline = std::variant<b2PolygonShape, b2CircleShape>;

/// The node's box around its position, as it would lie without rotation.
std::vector<Point> boxOf(const Node& node) {
    const Transform upright = Transform::of(node.position(), node.rotation(), 1, 1).inverse() * node.transform();
    return cornersOf(upright.apply(node.localBounds().value_or(Bounds{})));
}

b2PolygonShape polygonOf(const std::vector<Point>& corners) {
    // Fewer than three corners have an area of 0, so the area check refuses them too. Box2D's
    // `Set` would assert on such outlines.
    require(corners.size() <= b2_maxPolygonVertices && polygonArea(corners) >= kLeastArea,
            "a body's polygon needs an area, and at most 8 corners");
    std::vector<b2Vec2> vertices;
    for (const Point corner : corners) {
        // Each corner is near itself, so a count of 1 means that no other lies within
        // `kLeastEdge`.
        const auto isNear = [corner](Point other) { return (other - corner).length() < kLeastEdge; };
        require(std::ranges::count_if(corners, isNear) == 1, "a body's polygon has two corners in one place");
        vertices.push_back(meters::from(corner));
    }
    b2PolygonShape polygon;
    polygon.Set(vertices.data(), static_cast<int>(vertices.size()));
    return polygon;
}

Outline outlineOf(const BodyPart& part, const Node& node) {
    if (!part.shape.empty()) return polygonOf(part.shape);
    // The negated comparison sends a radius of NaN to the box as well, like zero and negative
    // ones.
    if (!(part.radius > 0)) return polygonOf(boxOf(node));
    b2CircleShape circle;
    circle.m_radius = meters::bounded(part.radius / meters::kContentUnits);
    return circle;
}

// The fixture points into `outline`, which must stay alive and in place until `CreateFixture` has
// cloned the shape.
b2FixtureDef fixtureOf(const BodyPart& part, const Outline& outline) {
    b2FixtureDef fixture;
    fixture.shape = std::visit([](const b2Shape& shape) { return &shape; }, outline);
    fixture.density = meters::notNegative(part.density);
    fixture.friction = meters::notNegative(part.friction);
    fixture.restitution = meters::notNegative(part.bounce);
    fixture.isSensor = part.isSensor;
    fixture.filter.categoryBits = part.filter.categoryBits;
    fixture.filter.maskBits = part.filter.maskBits;
    fixture.filter.groupIndex = part.filter.groupIndex;
    return fixture;
}

// The corners are in meters, relative to the body. A circle is drawn around the body's origin,
// where `outlineOf` leaves its center, with a corner every 11.25 degrees.
std::vector<b2Vec2> drawnCornersOf(const b2Shape& shape) {
    if (shape.GetType() == b2Shape::e_polygon) {
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        return {polygon.m_vertices, polygon.m_vertices + polygon.m_count};
    }
    std::vector<b2Vec2> corners;
    for (int corner = 0; corner < kDrawnCircleCorners; ++corner) {
        const b2Rot turn(2 * b2_pi * static_cast<float>(corner) / kDrawnCircleCorners);
        corners.push_back(shape.m_radius * turn.GetXAxis());
    }
    return corners;
}

}  // namespace

Body::Body(b2World& world, Node& node, BodyType type, std::span<const BodyPart> parts) : node_(node) {
    // All outlines are made before the Box2D body, because a bad polygon throws. A constructor
    // that throws gets no destructor call, so a body made earlier would stay in the world with a
    // pointer to a dead object.
    std::vector<Outline> outlines;
    for (const BodyPart& part : parts)
        outlines.push_back(outlineOf(part, node));

    b2BodyDef definition;
    definition.type = type == BodyType::Dynamic     ? b2_dynamicBody
                      : type == BodyType::Kinematic ? b2_kinematicBody
                                                    : b2_staticBody;
    // Contact reports get from a fixture back to this object through the pointer, and `groundOf`
    // knows the world's own body by its zero. The object must therefore keep its address.
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world.CreateBody(&definition);
    followNode();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const b2FixtureDef fixture = fixtureOf(parts[i], outlines[i]);
        body_->CreateFixture(&fixture);
    }
    ensureMass();
}

// The lifetime ends first, so a `TouchJoint` that watches it lets go of the joint that
// `DestroyBody` takes along. Clearing `body_` keeps a second call, such as the destructor's, from
// destroying the body again.
void Body::remove() {
    lifetime_.end();
    if (b2Body* body = std::exchange(body_, nullptr)) body->GetWorld()->DestroyBody(body);
}

Point Body::linearVelocity() const {
    return body_ ? meters::toContent(body_->GetLinearVelocity()) : Point{};
}

void Body::setLinearVelocity(Point velocity) {
    if (body_) body_->SetLinearVelocity(meters::from(velocity));
}

void Body::setGravityScale(double scale) {
    if (body_) body_->SetGravityScale(meters::bounded(scale));
}

void Body::setLinearDamping(double damping) {
    if (body_) body_->SetLinearDamping(meters::notNegative(damping));
}

void Body::setFixedRotation(bool fixed) {
    if (!body_) return;
    body_->SetFixedRotation(fixed);
    // Changing the flag makes Box2D work out the mass from the fixtures again, which discards a
    // mass set by `ensureMass`.
    ensureMass();
}

/// Without mass a dynamic body would heed neither gravity nor joints.
void Body::ensureMass() {
    // The inertia of 0 means that forces do not turn such a body. Static and kinematic bodies have
    // no mass either, but Box2D ignores `SetMassData` for them.
    const b2MassData oneKilogram{1, {0, 0}, 0};
    if (body_->GetMass() <= 0) body_->SetMassData(&oneKilogram);
}

void Body::followNode() {
    // `moveNode` remembers what it writes to the node, so a difference means that something else
    // has moved the node since. Only then does the node override the simulation; the velocity is
    // kept.
    if (isRemoved() || (node()->position() == position_ && node()->rotation() == rotation_)) return;
    position_ = node()->position();
    rotation_ = node()->rotation();
    body_->SetTransform(meters::from(position_), meters::bounded(rotation_ * kRadiansPerDegree));
}

void Body::moveNode() {
    if (isRemoved() || body_->GetType() == b2_staticBody) return;
    // The simulation counts in single precision; a body at rest leaves its node exactly where it was put.
    if (body_->GetPosition() != meters::from(position_)) position_ = meters::toContent(body_->GetPosition());
    // A body that does not turn keeps the exact degrees of its node, not a value that went through
    // radians and single precision.
    if (body_->GetAngularVelocity() != 0) rotation_ = body_->GetAngle() / kRadiansPerDegree;
    node()->setPosition(position_);
    node()->setRotation(rotation_);
}

void Body::draw(DrawList& list, const Transform& contentToPixels) const {
    if (isRemoved()) return;
    const Color color = body_->GetType() == b2_dynamicBody ? kDynamicColor : kFixedColor;
    for (const b2Fixture* fixture = body_->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        std::vector<Point> path;
        for (const b2Vec2 corner : drawnCornersOf(*fixture->GetShape()))
            path.push_back(meters::toContent(body_->GetWorldPoint(corner)));
        // Closes the outline. There is always a first corner: polygons have at least three and
        // circles 32.
        path.push_back(path.front());
        Line(std::move(path), 2, color).render(list, contentToPixels, 1);
    }
}

}  // namespace engine
