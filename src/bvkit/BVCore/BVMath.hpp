/// Plane geometry, random draws and bit fields.
#pragma once

#include <functional>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/core/Random.hpp"

namespace bvkit {

inline constexpr double kRadiansToDegrees = 180 / std::numbers::pi;
inline constexpr double kDegreesToRadians = std::numbers::pi / 180;

double distanceBetweenTwoPoints(Point p1, Point p2);
/// Edges and corners count; a triangle without area holds nothing.
bool pPointInTriangle(Point p, Point t1, Point t2, Point t3);
/// The corners are in order around the edge.
bool pPointInRect(Point p, Point r1, Point r2, Point r3, Point r4);
/// The circle itself does not count.
bool pPointInCircle(Point p, Point center, double radius);

/// Where the foot of `p` lies on the line: 0 at `p1`, 1 at `p2`.
double closestPointOnLineU(Point p, Point p1, Point p2);
Point closestPointOnLineSegment(Point p, Point p1, Point p2);
double distanceToLineSegment(Point p, Point p1, Point p2);
// To the nearest edge, also from inside.
double distanceToBox(Point p, Point topLeft, Point topRight, Point bottomLeft, Point bottomRight);
double distanceToRect(Point p, const Bounds& rect);
/// Touching counts.
bool rectIntersectsRect(const Bounds& r1, const Bounds& r2);
/// The object's content size around its own origin.
Bounds getObjectRect(const engine::Node& object);

double vectorNorm(Point vector);
/// A vector of no length stays as it is.
Point normalizeVector(Point vector);
Point rotateVector(Point vector, double radians);

double factorial(int n);
/// The smallest prime above `n`, for 0 to 112.
std::optional<int> nextPrime(int n);

/// The mean of `count` uniform draws: a bell-shaped value in [initial, final).
double normalRandom(engine::Random& random, double initial, double final, int count = 25);
/// At a random angle from `angleStart` over `angleVar`, on an ellipse that is turned by `fi`; all in radians.
Point drawPointOnElipsis(engine::Random& random, double a, double b, double angleStart, double angleVar, double fi);

template <typename Value>
struct Weighted {
    Value number;
    double freq = 0;
};

/// Nothing when no entry has weight.
template <typename Value>
std::optional<Value> drawNumberFromDistribution(engine::Random& random, const std::vector<Weighted<Value>>& entries) {
    double total = 0;
    for (const auto& entry : entries)
        total += entry.freq;
    double rest = total * random.uniform();
    for (const auto& entry : entries) {
        if (entry.freq > 0 && rest <= entry.freq) return entry.number;
        rest -= entry.freq;
    }
    return std::nullopt;
}

/// A non-negative number whose binary digits are flags. Bits count from 1, the units, to 64; a fraction below bit 1
/// is kept by every change.
using BitField = double;

BitField bitMask(std::initializer_list<bool> flags);
bool getBit(BitField bits, int index);
BitField modifyBit(const std::function<bool(bool old, bool value)>& combine, BitField bits, int index, bool value);
BitField setBit(BitField bits, int index, bool value);
BitField andBit(BitField bits, int index, bool value);
BitField orBit(BitField bits, int index, bool value);
BitField xandBit(BitField bits, int index, bool value);
BitField xorBit(BitField bits, int index, bool value);
/// Each index with its bit.
std::vector<std::pair<int, bool>> bitRange(BitField bits, int first, int last);
std::vector<std::pair<int, bool>> bitRange(BitField bits, int last);

}  // namespace bvkit
