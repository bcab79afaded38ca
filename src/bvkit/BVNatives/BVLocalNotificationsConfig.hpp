/// A game's local notifications, and the hours of the day in which each may appear.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/device/NotificationScheduler.hpp"

namespace bvkit {

/// Hours of the local day, from `from` up to but without `to`.
struct TimeWindow {
    int from = 0;
    int to = 24;
    /// What falls outside is dropped, instead of waiting for the window's next start.
    bool dontReschedule = false;
};

struct LocalNotificationConfig {
    engine::NotificationOptions options;
    std::optional<TimeWindow> timeWindow;
};

/// By name.
using BVLocalNotificationsConfig = std::map<std::string, LocalNotificationConfig, std::less<>>;

}  // namespace bvkit
