/// The source of all time. The host injects the machine's clock, or a manual one for tests and the driver.
#pragma once

#include "engine/core/Time.hpp"

namespace engine {

/// A moment on the local calendar. Months and days count from 1; weekday 1 is Sunday.
struct CalendarTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 5;
};

class Clock {
public:
    virtual ~Clock() = default;

    /// Time since the clock was made; it never goes back.
    virtual Milliseconds monotonic() const = 0;
    /// Time since the epoch; the player can set it.
    virtual Seconds wall() const = 0;
    /// How far local time is ahead of UTC at that moment.
    virtual Seconds utcOffset(Seconds sinceEpoch) const = 0;

    /// The wall clock in whole seconds, as records store it.
    double epochSeconds() const;
    CalendarTime toLocal(double epochSeconds) const;
    /// Fields beyond their range carry over: day 32 is in the next month. The weekday is ignored.
    double fromLocal(const CalendarTime& time) const;
};

/// Seconds since the epoch of a calendar time taken as UTC.
double fromUtc(const CalendarTime& time);
CalendarTime toUtc(double epochSeconds);

class SystemClock final : public Clock {
public:
    Milliseconds monotonic() const override;
    Seconds wall() const override;
    Seconds utcOffset(Seconds sinceEpoch) const override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

/// Moves only when told to. Its local time is UTC.
class ManualClock final : public Clock {
public:
    explicit ManualClock(Seconds wall) : wallAtStart_(wall) {}

    Milliseconds monotonic() const override { return Milliseconds(1000.0 * steps_ / kStepsPerSecond); }
    Seconds wall() const override { return wallAtStart_ + monotonic(); }
    Seconds utcOffset(Seconds) const override { return 0s; }

    void step() { ++steps_; }
    void moveWallClock(Seconds by) { wallAtStart_ += by; }

private:
    Seconds wallAtStart_;
    double steps_ = 0;
};

}  // namespace engine
