/*
 * Prints doubles as text and reads them back strictly, giving nothing for blank or partly numeric
 * input.
 */
#include "engine/core/Numbers.hpp"

#include <charconv>

#include <fmt/format.h>

namespace engine {

std::string toText(double number) {
    // Adding zero turns a negative zero into a plain one.
    return fmt::format("{:.14g}", number + 0.0);
}

std::optional<double> toNumber(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);

    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // `from_chars` stops at the first character that does not fit, so "12px" fails the end check;
    // it also accepts "inf" and "nan", which `isfinite` turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

}  // namespace engine
