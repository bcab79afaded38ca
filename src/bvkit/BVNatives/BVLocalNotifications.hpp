/// Schedules local notifications within their hours of the day, and holds the player's switch for all of them.
#pragma once

#include <string_view>
#include <vector>

#include "bvkit/BVNatives/BVLocalNotificationsConfig.hpp"
#include "bvkit/BVNatives/SavedSwitch.hpp"
#include "bvkit/BVPluginWrappers/BVNativeLocalNotifications.hpp"

namespace bvkit {

/// What became of one occurrence.
struct ScheduleInfo {
    /// False when its window dropped it.
    bool scheduled = true;
    bool rescheduled = false;
    engine::Seconds secondsFromNow{};
};

struct ScheduleResult {
    /// Otherwise none was.
    bool allScheduled = false;
    /// The player has switched notifications off.
    bool disabled = false;
    std::vector<ScheduleInfo> occurrences;
};

struct NotificationRepeats {
    /// After the first.
    int repeatTimes = 0;
    engine::Seconds repeatAfterSeconds{};
};

class BVLocalNotifications {
public:
    BVLocalNotifications(BVCore& core, BVSettingsFile& settings, BVLocalNotificationsConfig config);
    BVLocalNotifications(const BVLocalNotifications&) = delete;
    BVLocalNotifications& operator=(const BVLocalNotifications&) = delete;

    /// The configured record, which reports its own name unless it has another. Throws when there is none.
    const LocalNotificationConfig& entry(std::string_view name) const;

    /// Schedules every occurrence or, when one is dropped, none.
    ScheduleResult registerNotification(const LocalNotificationConfig& record, engine::Seconds secondsFromNow,
                                        NotificationRepeats repeats = {});
    ScheduleResult registerIfEnabled(const LocalNotificationConfig& record, engine::Seconds secondsFromNow,
                                     NotificationRepeats repeats = {});
    /// Only the alert, the badge and the sound; it heeds neither the window nor the switch.
    void registerUTC(const LocalNotificationConfig& record, const engine::CalendarTime& utcDate);
    void unregisterAll();
    void clearBadge();

    static engine::CalendarTime formatUTCDate(double epochSeconds) { return engine::toUtc(epochSeconds); }
    engine::CalendarTime getUTCDate() const;

    bool initEnableLocalNotifications() { return enabled_.read(); }
    bool getEnableLocalNotifications() const { return enabled_.isOn(); }
    /// Switching off cancels what is scheduled. The same value again does nothing unless forced.
    void setEnableLocalNotifications(bool enabled, bool force = false);

private:
    void askForPermission();
    ScheduleInfo fitIntoWindow(engine::Seconds delay, const std::optional<TimeWindow>& window) const;

    BVCore& core_;
    BVLocalNotificationsConfig config_;
    BVNativeLocalNotifications plugin_;
    engine::NotificationScheduler& scheduler_;
    SavedSwitch enabled_;
};

}  // namespace bvkit
