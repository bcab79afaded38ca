/*
 * Turns amounts and durations into short texts. formatHugeNumber hands values from a million up to
 * applySuffix, which divides by 1000 once per suffix; smaller ones are rounded to tenths before
 * their digits are grouped. newTimeLabel walks its units from weeks down to seconds, and each unit
 * takes its count out of the rest.
 */
#include "game/Util.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Numbers.hpp"

namespace game {
namespace {

constexpr auto kSuffixes = std::to_array<std::string_view>(
    {"",     " k", " Mi", " Bi", " Tri", " Qua", " Qui", " Sex", " Sept", " Oct", " Non",
     " Dec", " a", " b",  " c",  " d",   " e",   " f",   " g",   " h",    " i",   " j"});

struct TimeUnit {
    double seconds;
    std::string_view before;
    int digits;
    std::string_view after;
};

constexpr auto kTimeUnits = std::to_array<TimeUnit>(
    {{604800, " ", 1, "w"}, {86400, " ", 1, "d"}, {3600, " ", 2, ""}, {60, ":", 2, ""}, {1, ":", 2, ""}});
constexpr int kUnitsShown = 3;

std::string groupThousands(double whole) {
    std::string digits = fmt::format("{:.0f}", std::abs(whole));
    // Goes from the right, so an inserted comma never shifts a place still to come: "123456" gets
    // its comma at 3.
    for (auto position = std::ssize(digits) - 3; position > 0; position -= 3) {
        digits.insert(position, ",");
    }
    return whole < 0 ? "-" + digits : digits;
}

}  // namespace

std::string formatHugeNumber(double value, bool showDecimals) {
    if (value >= 1e6) return applySuffix(value);
    // Rounding comes before the split, so that a carry reaches the whole part: 9.96 becomes 100
    // tenths and shows as 10.
    const double tenths = engine::roundHalfUp(value * 10);
    const double decimal = std::abs(std::fmod(tenths, 10));
    const std::string whole = groupThousands(std::trunc(tenths / 10));
    return showDecimals && decimal != 0 ? fmt::format("{}.{:.0f}", whole, decimal) : whole;
}

std::string applySuffix(double value) {
    std::size_t magnitude = 0;
    // 2,500,000 is divided twice and gives "2.5 Mi". At the last suffix the division stops,
    // however large the value.
    for (; value >= 1000 && magnitude + 1 < kSuffixes.size(); ++magnitude) {
        value /= 1000;
    }
    if (magnitude == 0) return fmt::format("{:.0f}", std::trunc(value));
    return fmt::format("{:.1f}{}", value, kSuffixes[magnitude]);
}

std::string newTimeLabel(engine::Seconds time) {
    std::string label;
    double rest = std::max(time.count(), 0.0);
    int shown = 0;
    for (const TimeUnit& unit : kTimeUnits) {
        const double count = std::floor(rest / unit.seconds);
        rest = std::fmod(rest, unit.seconds);
        // Only leading zeros are skipped: exactly one week still shows its 0 days and 00 hours.
        if (shown == 0 && count < 1) continue;
        label += fmt::format("{}{:0{}.0f}{}", unit.before, count, unit.digits, unit.after);
        if (++shown == kUnitsShown) break;
    }
    return label.starts_with(':') ? label.substr(1) : label;
}

}  // namespace game
