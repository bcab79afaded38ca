/*
 * Turns a delay into one or more occurrences, moves each into the record's hours of the day, and
 * passes them to a scheduler only if none was dropped. The scheduler is the plug-in wrapper when
 * that is available, else the device's own. The saved switch is heeded only by
 * `registerIfEnabled`; the other registering methods go straight to the scheduler.
 */
#include "bvkit/BVNatives/BVLocalNotifications.hpp"

#include <algorithm>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/device/Device.hpp"

namespace bvkit {

using engine::NotificationScheduler;

// `scheduler_` may refer to `plugin_`, so `plugin_` must stay declared before it.
BVLocalNotifications::BVLocalNotifications(BVCore& core, BVSettingsFile& settings, BVLocalNotificationsConfig config)
    : core_(core),
      config_(std::move(config)),
      plugin_(core),
      scheduler_(plugin_.isAvailable() ? plugin_ : core.runtime.device().get<NotificationScheduler>()),
      enabled_(settings, "kBVLocalNotificationsEnabled") {
    for (auto& [name, record] : config_) {
        if (!record.options.custom.pretty) record.options.custom.pretty = name;
    }
    if (core.platform.ios) askForPermission();
}

// Schedules a notification with nothing but a badge of 0, a minute ahead, and cancels it at once,
// so that the question appears without a visible notification.
void BVLocalNotifications::askForPermission() {
    // The system asks the player when the first notification is scheduled.
    if (const auto id = scheduler_.scheduleNotification(Seconds(60s), {.badge = 0})) scheduler_.cancelNotification(id);
}

const LocalNotificationConfig& BVLocalNotifications::entry(std::string_view name) const {
    const auto found = config_.find(name);
    engine::require(found != config_.end(),
                    "ERROR : BVLocalNotifications - no such notification: " + std::string(name));
    return found->second;
}

ScheduleResult BVLocalNotifications::registerNotification(const LocalNotificationConfig& record, Seconds secondsFromNow,
                                                          NotificationRepeats repeats) {
    ScheduleResult result;
    // The bound is inclusive because the first occurrence is not a repeat: a delay of 100 s with 2
    // repeats after 50 s gives 100, 150 and 200 s.
    for (int i = 0; i <= repeats.repeatTimes; ++i) {
        result.occurrences.push_back(fitIntoWindow(secondsFromNow + repeats.repeatAfterSeconds * i, record.timeWindow));
    }
    result.allScheduled = std::ranges::all_of(result.occurrences, &ScheduleInfo::scheduled);
    // Nothing has reached the scheduler yet, so leaving here needs no undoing.
    if (!result.allScheduled) return result;

    engine::NotificationOptions options = record.options;
    if (core_.platform.android && options.sound == "default") options.sound.reset();
    for (const ScheduleInfo& occurrence : result.occurrences) {
        scheduler_.scheduleNotification(occurrence.secondsFromNow, options);
    }
    return result;
}

ScheduleInfo BVLocalNotifications::fitIntoWindow(Seconds delay, const std::optional<TimeWindow>& window) const {
    const engine::Clock& clock = core_.runtime.clock();
    const double now = clock.epochSeconds();
    const engine::CalendarTime due = clock.toLocal(now + delay.count());
    if (!window || (window->from <= due.hour && due.hour < window->to)) return {.secondsFromNow = delay};

    // With a window from 9 to 21, something due at 22:30 moves to 9:00 the next day, and something
    // due at 7:15 to 9:00 the same day.
    const int day = due.hour > window->from ? due.day + 1 : due.day;
    const double start = clock.fromLocal({.year = due.year, .month = due.month, .day = day, .hour = window->from});
    // A dropped occurrence is still marked as rescheduled, and carries the delay to the window
    // start that it would have had.
    return {.scheduled = !window->dontReschedule, .rescheduled = true, .secondsFromNow = Seconds(start - now)};
}

ScheduleResult BVLocalNotifications::registerIfEnabled(const LocalNotificationConfig& record, Seconds secondsFromNow,
                                                       NotificationRepeats repeats) {
    return enabled_.isOn() ? registerNotification(record, secondsFromNow, repeats) : ScheduleResult{.disabled = true};
}

void BVLocalNotifications::registerUTC(const LocalNotificationConfig& record, const engine::CalendarTime& utcDate) {
    const engine::NotificationOptions& options = record.options;
    scheduler_.scheduleNotification(utcDate, {.alert = options.alert, .badge = options.badge, .sound = options.sound});
}

void BVLocalNotifications::unregisterAll() {
    scheduler_.cancelNotification(std::nullopt);
}

void BVLocalNotifications::clearBadge() {
    if (auto* badge = core_.runtime.device().find<engine::IconBadge>()) badge->setBadgeNumber(0);
}

engine::CalendarTime BVLocalNotifications::getUTCDate() const {
    return formatUTCDate(core_.epochSeconds());
}

void BVLocalNotifications::setEnableLocalNotifications(bool enabled, bool force) {
    // Switching on again does not bring back what was cancelled; the caller has to register it
    // anew.
    if (enabled_.set(enabled, force) && !enabled) unregisterAll();
}

}  // namespace bvkit
