/*
 * Computes the boxes and transforms that need more than a one-line formula; each function depends
 * on its arguments alone.
 */
#include "engine/core/Geometry.hpp"

#include "engine/core/Numbers.hpp"

namespace engine {

Bounds boundsOf(std::span<const Point> points) {
    if (points.empty()) return {};
    // Starts from the first point, as a default box would pull the origin in.
    Bounds box = Bounds::around(points.front(), {});
    for (const Point point : points)
        box = box.unitedWith(Bounds::around(point, {}));
    return box;
}

Transform Transform::of(Point position, double degrees, double xScale, double yScale) {
    // Keeps an unrotated transform free of rounding.
    if (degrees == 0) return {xScale, 0, 0, yScale, position.x, position.y};
    const double cos = std::cos(toRadians(degrees));
    const double sin = std::sin(toRadians(degrees));
    return {cos * xScale, sin * xScale, -sin * yScale, cos * yScale, position.x, position.y};
}

Bounds Transform::apply(const Bounds& box) const {
    // Absolute values keep a mirrored or rotated box from shrinking: a 2 by 4 box turned by 90
    // degrees comes out about 4 by 2.
    const double width = std::abs(a) * box.width() + std::abs(c) * box.height();
    const double height = std::abs(b) * box.width() + std::abs(d) * box.height();
    return Bounds::around(apply(box.center()), {width, height});
}

Transform Transform::inverse() const {
    const double determinant = a * d - b * c;
    if (determinant == 0) return {0, 0, 0, 0, 0, 0};
    return {d / determinant,
            -b / determinant,
            -c / determinant,
            a / determinant,
            (c * ty - d * tx) / determinant,
            (b * tx - a * ty) / determinant};
}

}  // namespace engine
