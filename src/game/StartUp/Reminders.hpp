/// The notifications that call the player back.
#pragma once

namespace bvkit {
class BVLocalNotifications;
}

namespace game {

class Economy;

/// For when the player leaves. Replaces whatever is scheduled: one for when the vans are full, and one in a day.
void scheduleReminders(bvkit::BVLocalNotifications& notifications, Economy& economy);

}  // namespace game
