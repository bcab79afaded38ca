/// The plug-in that schedules notifications on Android 5 and later. Without it nothing happens.
#pragma once

#include "engine/device/NotificationScheduler.hpp"

namespace bvkit {

class BVCore;

class BVNativeLocalNotifications final : public engine::NotificationScheduler {
public:
    explicit BVNativeLocalNotifications(BVCore& core);

    bool isAvailable() const;
    std::optional<Id> scheduleNotification(const engine::NotificationTime& delayOrDate,
                                           const engine::NotificationOptions& options) override;
    /// The plug-in cancels every one, whatever the id.
    void cancelNotification(std::optional<Id> id) override;

private:
    BVCore& core_;
    engine::NotificationScheduler* plugin_;
};

}  // namespace bvkit
