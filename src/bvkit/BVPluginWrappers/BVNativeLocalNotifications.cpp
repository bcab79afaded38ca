#include "bvkit/BVPluginWrappers/BVNativeLocalNotifications.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/device/Device.hpp"

namespace bvkit {

BVNativeLocalNotifications::BVNativeLocalNotifications(BVCore& core)
    : core_(core), plugin_(core.runtime.device().find<NotificationScheduler>(kPlugin)) {
    if (!plugin_) core.print(std::string("WARNING : the plug-in ") + kPlugin + " is missing");
}

bool BVNativeLocalNotifications::isAvailable() const {
    return plugin_ != nullptr && core_.platform.android && core_.platform.majorVersion >= 5;
}

std::optional<BVNativeLocalNotifications::Id> BVNativeLocalNotifications::scheduleNotification(
    const engine::NotificationTime& delayOrDate, const engine::NotificationOptions& options) {
    return plugin_ ? plugin_->scheduleNotification(delayOrDate, options) : std::nullopt;
}

void BVNativeLocalNotifications::cancelNotification(std::optional<Id> /*id*/) {
    if (plugin_) plugin_->cancelNotification(std::nullopt);
}

}  // namespace bvkit
