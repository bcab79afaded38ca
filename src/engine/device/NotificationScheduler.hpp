/// Notifications that the device shows later, also while the application is not running.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "engine/core/Clock.hpp"
#include "engine/core/Color.hpp"

namespace engine {

struct NotificationOptions {
    /// What comes back in the `NotificationEvent` when the player opens the application by it.
    struct Custom {
        std::optional<std::string> pretty;
    };
    /// How the notification light blinks.
    struct Led {
        Milliseconds timeOn;
        Milliseconds timeOff;
    };

    std::string alert;
    /// The number that it sets on the application's icon.
    std::optional<int> badge;
    /// "default" is the system's.
    std::optional<std::string> sound;
    Custom custom;
    std::optional<Color> iconColor;
    bool useLargeIcon = false;
    std::optional<Led> led;
};

/// A delay, or a date in UTC.
using NotificationTime = std::variant<Seconds, CalendarTime>;

/// The platform's own service or, under the name `kPlugin`, one that heeds the icon's options and the light's.
class NotificationScheduler {
public:
    using Id = int;
    static constexpr const char* kPlugin = "BVNNativeLocalNotifications";

    virtual ~NotificationScheduler() = default;

    /// Nothing when it was refused.
    virtual std::optional<Id> scheduleNotification(const NotificationTime& time,
                                                   const NotificationOptions& options) = 0;
    /// Without an id, every one of the application.
    virtual void cancelNotification(std::optional<Id> id) = 0;
};

/// The number on the application's icon.
class IconBadge {
public:
    virtual ~IconBadge() = default;

    virtual void setBadgeNumber(int number) = 0;
};

}  // namespace engine
