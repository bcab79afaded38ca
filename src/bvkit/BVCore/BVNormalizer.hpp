/// Moves values onto a ladder of levels, so that analytics get few distinct ones.
#pragma once

#include <array>
#include <span>
#include <string>

namespace bvkit {

namespace BVNormalizer {

inline constexpr std::array<double, 44> kDefaultLadder{
    1,  2,  3,  4,  5,  6,  7,  8,  9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  25,  30,
    35, 40, 45, 50, 60, 70, 80, 90, 100, 120, 140, 160, 180, 200, 300, 400, 500, 600, 700, 800, 900, 1000};

// The ladder ascends and is not empty. Beyond its top both give the top; below its foot `normalizeFloor` gives 0.
double normalizeCeil(double value, double scale = 1, std::span<const double> ladder = kDefaultLadder);
double normalizeFloor(double value, double scale = 1, std::span<const double> ladder = kDefaultLadder);

}  // namespace BVNormalizer

struct BVScoreNormalizer {
    double scale = 1;

    double normalize(double score) const { return BVNormalizer::normalizeCeil(score, scale); }
    /// "19", "20+", "35+".
    static std::string normalizePlayCount(double playCount);
};

}  // namespace bvkit
