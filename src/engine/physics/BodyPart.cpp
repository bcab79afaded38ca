/*
 * Works out the area of a closed outline and the corners of a box.
 */
#include "engine/physics/BodyPart.hpp"

namespace engine {

// The sum starts from the last corner to close the outline: a box of 2 by 3 sums to -12 or 12,
// giving 6.
double polygonArea(std::span<const Point> corners) {
    double sum = 0;
    Point previous = corners.empty() ? Point{} : corners.back();
    for (const Point corner : corners) {
        sum += (previous.x + corner.x) * (previous.y - corner.y);
        previous = corner;
    }
    return std::abs(sum) / 2;
}

std::vector<Point> cornersOf(const Bounds& box) {
    return {{box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMax, box.yMax}, {box.xMin, box.yMax}};
}

}  // namespace engine
