/*
 * Computes plane geometry, random draws, a few number helpers and flags stored in the binary
 * digits of a double. Distances to segments, boxes and rectangles rest on one projection of the
 * point onto a line, clamped to the ends of the segment. Changes to a bit go through `modifyBit`,
 * to which the named operations give only the rule that joins the old bit and the new value. No
 * state is kept; the random functions draw from the generator they are given.
 */
#include "bvkit/BVCore/BVMath.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

namespace bvkit {
namespace {

double dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}

BitField weightOf(int index) {
    engine::require(index >= 1 && index <= 64, "BVMath : a bit field has the bits 1 to 64");
    return std::ldexp(1.0, index - 1);
}

}  // namespace

double distanceBetweenTwoPoints(Point p1, Point p2) {
    return (p2 - p1).length();
}

// Finds the weights of `p` along two sides, both still multiplied by `area`, so no division is
// needed and a flat triangle can't cause one by zero. For the corners (0,0), (4,0), (0,4) and the
// point (1,1), `area` is 256 and `u` and `v` are 64 each; their sum of 128 is within 256, so the
// point is inside.
bool pPointInTriangle(Point p, Point t1, Point t2, Point t3) {
    const Point e0 = t3 - t1, e1 = t2 - t1, e2 = p - t1;
    const double area = dot(e0, e0) * dot(e1, e1) - dot(e0, e1) * dot(e0, e1);
    const double u = dot(e1, e1) * dot(e0, e2) - dot(e0, e1) * dot(e1, e2);
    const double v = dot(e0, e0) * dot(e1, e2) - dot(e0, e1) * dot(e0, e2);
    return area > 0 && u >= 0 && v >= 0 && u + v <= area;
}

bool pPointInRect(Point p, Point r1, Point r2, Point r3, Point r4) {
    return pPointInTriangle(p, r1, r2, r3) || pPointInTriangle(p, r1, r3, r4) || pPointInTriangle(p, r2, r3, r4);
}

bool pPointInCircle(Point p, Point center, double radius) {
    // Compares squares and so needs no root: an offset of (3,4) gives 25, which is not below 25
    // for a radius of 5.
    return dot(p - center, p - center) < radius * radius;
}

// The two ends must differ, or this divides zero by zero; `closestPointOnLineSegment` tests for
// that first.
double closestPointOnLineU(Point p, Point p1, Point p2) {
    return dot(p - p1, p2 - p1) / dot(p2 - p1, p2 - p1);
}

Point closestPointOnLineSegment(Point p, Point p1, Point p2) {
    // The clamp keeps the result between the ends: for (5,3) and the segment (0,0) to (4,0) the
    // projection is 20 / 16 = 1.25, which becomes 1 and gives (4,0).
    return p1 == p2 ? p2 : p1 + (p2 - p1) * std::clamp(closestPointOnLineU(p, p1, p2), 0.0, 1.0);
}

double distanceToLineSegment(Point p, Point p1, Point p2) {
    return distanceBetweenTwoPoints(p, closestPointOnLineSegment(p, p1, p2));
}

double distanceToBox(Point p, Point topLeft, Point topRight, Point bottomLeft, Point bottomRight) {
    return std::min({distanceToLineSegment(p, topLeft, topRight), distanceToLineSegment(p, bottomLeft, bottomRight),
                     distanceToLineSegment(p, topLeft, bottomLeft), distanceToLineSegment(p, topRight, bottomRight)});
}

double distanceToRect(Point p, const Bounds& rect) {
    return distanceToBox(p, {rect.xMin, rect.yMin}, {rect.xMax, rect.yMin}, {rect.xMin, rect.yMax},
                         {rect.xMax, rect.yMax});
}

bool rectIntersectsRect(const Bounds& r1, const Bounds& r2) {
    return r2.xMin <= r1.xMax && r2.xMax >= r1.xMin && r2.yMin <= r1.yMax && r2.yMax >= r1.yMin;
}

Bounds getObjectRect(const engine::Node& object) {
    return Bounds::around(object.localToContent(), object.contentBounds().size());
}

double vectorNorm(Point vector) {
    return vector.length();
}

Point normalizeVector(Point vector) {
    // The test avoids a division by a length of zero.
    return vector == Point{} ? vector : vector / vector.length();
}

Point rotateVector(Point vector, double radians) {
    const double cos = std::cos(radians), sin = std::sin(radians);
    return {cos * vector.x - sin * vector.y, sin * vector.x + cos * vector.y};
}

double factorial(int n) {
    double product = 1;
    // Below 2 the loop does not run and the result is 1, also for negative numbers. The product is
    // a double, so it grows past the integer range, with rounding, and is infinite from 171 on.
    for (int factor = 2; factor <= n; ++factor)
        product *= factor;
    return product;
}

std::optional<int> nextPrime(int n) {
    constexpr std::array kPrimes{2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31,  37,  41,  43,  47,
                                 53, 59, 61, 67, 71, 73, 79, 83, 89, 97, 101, 103, 107, 109, 113};
    // Turning away 113 and above ensures that `upper_bound` finds an entry and its result can be
    // dereferenced. For 7 it gives 11, as the search is for strictly greater.
    if (n < 0 || n >= kPrimes.back()) return std::nullopt;
    return *std::ranges::upper_bound(kPrimes, n);
}

double normalRandom(engine::Random& random, double initial, double final, int count) {
    double sum = 0;
    for (int draw = 0; draw < count; ++draw)
        sum += random.uniform(initial, final);
    // `count` must be at least 1, as it is the divisor. More draws pull the mean closer to the
    // middle of the range.
    return sum / count;
}

Point drawPointOnElipsis(engine::Random& random, double a, double b, double angleStart, double angleVar, double fi) {
    const double t = angleStart + random.uniform() * angleVar;
    const Point turned = rotateVector({a * std::cos(t), b * std::sin(t)}, fi);
    // The y is negated after the turn: with a = 2, b = 1, no turn and an angle of a quarter
    // circle, (0,1) becomes (0,-1).
    return {turned.x, -turned.y};
}

BitField bitMask(std::initializer_list<bool> flags) {
    BitField bits = 0;
    // The first flag goes to bit 1, so {true, false, true} gives 1 + 4 = 5.
    for (int index = 0; const bool flag : flags)
        bits = setBit(bits, ++index, flag);
    return bits;
}

bool getBit(BitField bits, int index) {
    // Dividing by the weight moves the wanted bit to the units: for 5 and bit 3, 5 / 4 is floored
    // to 1, which is odd, so the bit is set.
    return std::fmod(std::floor(bits / weightOf(index)), 2) == 1;
}

BitField modifyBit(const std::function<bool(bool, bool)>& combine, BitField bits, int index, bool value) {
    // Powers of two divide and multiply exactly, so the bits above and the fraction below come back unchanged.
    const BitField weight = weightOf(index);
    // Splits off the digits above the bit, then rebuilds the number with the new bit between the
    // two parts. Clearing bit 3 of 13: the weight is 4, `above` is 8, `below` is 5 and the old bit
    // is set, so the result is 8 + 0 + (5 - 4) = 9.
    const BitField above = std::floor(bits / (2 * weight)) * 2 * weight;
    const BitField below = bits - above;
    const bool old = below >= weight;
    return above + (combine(old, value) ? weight : 0) + (old ? below - weight : below);
}

BitField setBit(BitField bits, int index, bool value) {
    return modifyBit([](bool, bool set) { return set; }, bits, index, value);
}

BitField andBit(BitField bits, int index, bool value) {
    return modifyBit(std::logical_and{}, bits, index, value);
}

BitField orBit(BitField bits, int index, bool value) {
    return modifyBit(std::logical_or{}, bits, index, value);
}

BitField xandBit(BitField bits, int index, bool value) {
    // Sets the bit when the old bit and `value` are equal, so two false ones give true.
    return modifyBit(std::equal_to{}, bits, index, value);
}

BitField xorBit(BitField bits, int index, bool value) {
    return modifyBit(std::not_equal_to{}, bits, index, value);
}

std::vector<std::pair<int, bool>> bitRange(BitField bits, int first, int last) {
    if (first > last) {
        throw engine::Error(fmt::format("BVMath : bitRange : ERROR : index interval [{},{}] is empty.", first, last));
    }
    std::vector<std::pair<int, bool>> walk;
    for (int index = first; index <= last; ++index)
        walk.emplace_back(index, getBit(bits, index));
    return walk;
}

std::vector<std::pair<int, bool>> bitRange(BitField bits, int last) {
    // An upper end below 1 gives an empty list here, where the overload with two ends would throw.
    if (last < 1) return {};
    return bitRange(bits, 1, last);
}

}  // namespace bvkit
