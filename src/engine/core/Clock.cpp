/*
 * Converts between seconds since the epoch and calendar fields. Local time is handled as UTC
 * shifted by the clock's offset, so the UTC conversions do the calendar work for both and a clock
 * only has to supply its offset.
 */
#include "engine/core/Clock.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

/// Keeps a damaged time stamp within what the calendar functions take.
std::time_t toTime(double seconds) {
    // Casting NaN or a value beyond the integer's range is undefined, so NaN becomes 0 and the
    // rest is clamped to about three million years either way, whose year still fits an int.
    constexpr double kFarthest = 1e14;
    return std::isnan(seconds) ? 0 : static_cast<std::time_t>(std::floor(std::clamp(seconds, -kFarthest, kFarthest)));
}

}  // namespace

double Clock::epochSeconds() const {
    // A double this large is exact only to a fraction of a microsecond.
    return std::floor(Seconds(wall() + 1us).count());
}

CalendarTime Clock::toLocal(double epochSeconds) const {
    return toUtc(epochSeconds + utcOffset(Seconds(epochSeconds)).count());
}

CalendarTime toUtc(double epochSeconds) {
    const std::time_t time = toTime(epochSeconds);
    std::tm fields{};
    gmtime_r(&time, &fields);
    return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,    fields.tm_hour,
            fields.tm_min,         fields.tm_sec,     fields.tm_wday + 1};
}

double Clock::fromLocal(const CalendarTime& time) const {
    const Seconds asUtc(fromUtc(time));
    // The offset is needed at the true moment, which is not known yet, so a first guess finds it.
    // With local time one hour ahead, 12:00 is guessed to be 11:00 UTC, and the offset in force at
    // 11:00 is the one subtracted.
    return (asUtc - utcOffset(asUtc - utcOffset(asUtc))).count();
}

double fromUtc(const CalendarTime& time) {
    std::tm fields{.tm_sec = time.second,
                   .tm_min = time.minute,
                   .tm_hour = time.hour,
                   .tm_mday = time.day,
                   .tm_mon = time.month - 1,
                   .tm_year = time.year - 1900};
    return static_cast<double>(timegm(&fields));
}

Milliseconds SystemClock::monotonic() const {
    return std::chrono::steady_clock::now() - start_;
}

Seconds SystemClock::wall() const {
    return std::chrono::system_clock::now().time_since_epoch();
}

Seconds SystemClock::utcOffset(Seconds sinceEpoch) const {
    const std::time_t time = toTime(sinceEpoch.count());
    std::tm fields{};
    localtime_r(&time, &fields);
    return Seconds(fields.tm_gmtoff);
}

}  // namespace engine
