/*
 * Advances a 64-bit state by a constant for each draw and scrambles a copy of it; the integer
 * draws scale that one fraction.
 */
#include "engine/core/Random.hpp"

#include <cmath>

#include "engine/core/Error.hpp"

namespace engine {

// SplitMix64: the standard library's distributions differ from one implementation to the next.
double Random::uniform() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15U;
    bits = (bits ^ (bits >> 30U)) * 0xbf58476d1ce4e5b9U;
    bits = (bits ^ (bits >> 27U)) * 0x94d049bb133111ebU;
    bits ^= bits >> 31U;
    // Keeps the top 53 bits, as many as a double holds exactly, so the result stays below 1.
    return static_cast<double>(bits >> 11U) * 0x1p-53;
}

int Random::between(int low, int high) {
    require(low <= high, "the interval to draw from is empty");
    // Subtracts as doubles because `high - low` could overflow an int.
    return static_cast<int>(low + std::floor(uniform() * (static_cast<double>(high) - low + 1)));
}

std::size_t Random::index(std::size_t size) {
    require(size > 0, "the list to draw from is empty");
    return static_cast<std::size_t>(uniform() * static_cast<double>(size));
}

}  // namespace engine
