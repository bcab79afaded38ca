/// Rounding and printing of doubles, which hold every amount and coordinate.
#pragma once

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Rounds halves upwards, at any magnitude.
inline double roundHalfUp(double value) {
    return std::floor(value + 0.5);
}

constexpr double toRadians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

constexpr double toDegrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

/// Whole numbers without a fraction, others with 14 significant digits.
std::string toText(double number);

/// The finite number that the whole of `text` spells, blanks around it aside.
std::optional<double> toNumber(std::string_view text);

}  // namespace engine
