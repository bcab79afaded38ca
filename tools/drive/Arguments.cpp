/*
 * Takes a line of arguments apart from the front, one with each call. The remaining text is kept
 * without blanks at either end, so that the next word starts at its first character. Calls must
 * follow the order of the arguments, and a file name comes last, since it takes all that is left,
 * blanks included.
 */
#include "drive/Arguments.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Error.hpp"
#include "engine/core/Numbers.hpp"

namespace drive {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr double kLargest = 1e9;
/// Its steps can still be counted in an int.
constexpr double kLongestMs = 1e10;

// In a text of nothing but blanks the first search finds nothing, so the whole text is removed;
// the second then gives npos, and adding 1 wraps it to 0.
std::string_view trimmed(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

}  // namespace

Arguments::Arguments(std::string_view line) : rest_(trimmed(line)) {}

std::string_view Arguments::word(std::string_view name) {
    engine::require(!empty(), fmt::format("{} is missing", name));
    const std::string_view first = rest_.substr(0, rest_.find_first_of(kBlanks));
    rest_ = trimmed(rest_.substr(first.size()));
    return first;
}

// Both bounds are included; NaN fails the comparisons and is refused.
double Arguments::number(std::string_view name, double lowest, double highest) {
    const std::string_view text = word(name);
    const auto value = engine::toNumber(text);
    engine::require(value && *value >= lowest && *value <= highest,
                    fmt::format("{} must be a number from {:g} to {:g}, not \"{}\"", name, lowest, highest, text));
    return *value;
}

int Arguments::wholeNumber(std::string_view name) {
    // The upper bound keeps the cast below within a 32-bit int.
    const double value = number(name, 0, kLargest);
    engine::require(value == std::floor(value), fmt::format("{} must be a whole number", name));
    return static_cast<int>(value);
}

engine::Milliseconds Arguments::time() {
    return engine::Milliseconds(number("MS", 0, kLongestMs));
}

engine::Point Arguments::point() {
    // Braces guarantee evaluation from left to right, so X is taken from the line before Y.
    return {number("X", -kLargest, kLargest), number("Y", -kLargest, kLargest)};
}

std::string Arguments::file() {
    engine::require(!empty(), "FILE is missing");
    return std::string(std::exchange(rest_, {}));
}

}  // namespace drive
