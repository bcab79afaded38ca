/*
 * Divides a value by `scale`, moves it to a level of an ascending ladder by binary search, and
 * multiplies that level by `scale` again.
 */
#include "bvkit/BVCore/BVNormalizer.hpp"

#include <algorithm>

#include "engine/core/Numbers.hpp"

namespace bvkit {

double BVNormalizer::normalizeCeil(double value, double scale, std::span<const double> ladder) {
    const auto level = std::ranges::lower_bound(ladder, value / scale);
    return (level == ladder.end() ? ladder.back() : *level) * scale;
}

// Takes the last level that is not above the value, so 22 gives 20; below the first level there is
// no previous one to step to, hence the 0.
double BVNormalizer::normalizeFloor(double value, double scale, std::span<const double> ladder) {
    const auto above = std::ranges::upper_bound(ladder, value / scale);
    return above == ladder.begin() ? 0 : *std::prev(above) * scale;
}

std::string BVScoreNormalizer::normalizePlayCount(double playCount) {
    constexpr std::array<double, 27> kLadder{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                             15, 16, 17, 18, 19, 20, 25, 30, 35, 40, 45, 50, 100};
    // From 20 on a level stands for a whole range, which the plus sign tells: 22 falls to 20 and
    // reads "20+".
    constexpr double kLastExactLevel = 19;
    const double level = BVNormalizer::normalizeFloor(playCount, 1, kLadder);
    return engine::toText(level) + (level > kLastExactLevel ? "+" : "");
}

}  // namespace bvkit
