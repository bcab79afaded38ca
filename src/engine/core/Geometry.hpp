/// Points, sizes, boxes and affine transforms. In the scene, y points down and angles are clockwise degrees.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

struct Point {
    double x = 0;
    double y = 0;

    double length() const { return std::hypot(x, y); }

    friend constexpr bool operator==(Point, Point) = default;
    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point operator-(Point a) { return {-a.x, -a.y}; }
    friend constexpr Point operator*(Point a, double factor) { return {a.x * factor, a.y * factor}; }
    friend constexpr Point operator/(Point a, double divisor) { return {a.x / divisor, a.y / divisor}; }
};

struct Size {
    double width = 0;
    double height = 0;

    friend constexpr bool operator==(Size, Size) = default;
};

/// An upright box.
struct Bounds {
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;

    static constexpr Bounds around(Point center, Size size) {
        const Point half{size.width / 2, size.height / 2};
        return {center.x - half.x, center.y - half.y, center.x + half.x, center.y + half.y};
    }

    constexpr double width() const { return xMax - xMin; }
    constexpr double height() const { return yMax - yMin; }
    constexpr Size size() const { return {width(), height()}; }
    constexpr Point center() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }

    /// The edges count as inside.
    constexpr bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    constexpr bool overlaps(const Bounds& other) const {
        return xMin < other.xMax && other.xMin < xMax && yMin < other.yMax && other.yMin < yMax;
    }
    constexpr bool isEmpty() const { return !(xMin < xMax && yMin < yMax); }
    /// Empty when the two do not overlap.
    constexpr Bounds cutTo(const Bounds& other) const {
        return {std::max(xMin, other.xMin), std::max(yMin, other.yMin), std::min(xMax, other.xMax),
                std::min(yMax, other.yMax)};
    }
    constexpr Bounds movedBy(Point offset) const {
        return {xMin + offset.x, yMin + offset.y, xMax + offset.x, yMax + offset.y};
    }
    constexpr Bounds unitedWith(const Bounds& other) const {
        return {std::min(xMin, other.xMin), std::min(yMin, other.yMin), std::max(xMax, other.xMax),
                std::max(yMax, other.yMax)};
    }

    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

/// The smallest upright box around `points`; a box of no size when there are none.
Bounds boundsOf(std::span<const Point> points);

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Transform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// Scales, then rotates, then moves.
    static Transform of(Point position, double degrees, double xScale, double yScale);

    constexpr Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The smallest upright box around the transformed one.
    Bounds apply(const Bounds& box) const;
    /// How much longer it makes a line, as the mean over all directions.
    double meanScale() const { return std::sqrt(std::abs(a * d - b * c)); }
    /// A transform that flattens everything has no inverse; it gives one that maps every point to the origin.
    Transform inverse() const;

    /// `inner` first, then `outer`.
    friend constexpr Transform operator*(const Transform& outer, const Transform& inner) {
        const Point moved = outer.apply(Point{inner.tx, inner.ty});
        return {outer.a * inner.a + outer.c * inner.b,
                outer.b * inner.a + outer.d * inner.b,
                outer.a * inner.c + outer.c * inner.d,
                outer.b * inner.c + outer.d * inner.d,
                moved.x,
                moved.y};
    }
};

}  // namespace engine
