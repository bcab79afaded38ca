/*
 * Drops whatever was scheduled before scheduling afresh, so leaving repeatedly does not pile up
 * reminders.
 */
#include "game/StartUp/Reminders.hpp"

#include "bvkit/BVNatives/BVLocalNotifications.hpp"
#include "game/BVConfig/EngagementConfig.hpp"
#include "game/Managers/Economy.hpp"

namespace game {

void scheduleReminders(bvkit::BVLocalNotifications& notifications, Economy& economy) {
    notifications.clearBadge();
    notifications.unregisterAll();
    const Seconds untilVansAreFull = economy.capacity.getMaximumTime();
    // Without income the vans gather nothing, so a time until they are full would promise the
    // player guests that never come.
    if (untilVansAreFull > 0s && economy.party.getCoinsPerSecond() > 0) {
        notifications.registerIfEnabled(notifications.entry(kPartyVanNotification), untilVansAreFull);
    }
    notifications.registerIfEnabled(notifications.entry(kBasicNotification), 24h);
}

}  // namespace game
