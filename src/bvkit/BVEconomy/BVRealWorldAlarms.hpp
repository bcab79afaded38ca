/// A saved schedule of alarms on the wall clock. One timer waits for the next; a late firing sends all that came due.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bvkit/BVCore/BVGameObject.hpp"

namespace bvkit {

class BVTableToDisk;

/// The name or the path of the signal that an alarm sends. It carries the due time, as a `double`.
using AlarmNotification = std::variant<std::string, Crumbs>;

struct RealWorldAlarmsConfig {
    std::string filename = "bvrealworldalarms.json";
    GameObjectNotifications gameObjectNotifications;
};

/// Times are seconds since the epoch. An alarm stays in the schedule after it was sent, until it is cleaned away, and
/// the timer never sends one that was already past when it was added or when the schedule started.
class BVRealWorldAlarms final : public BVGameObject {
public:
    BVRealWorldAlarms(BVCore& core, BVTableToDisk& store, RealWorldAlarmsConfig config = {});

    // Each of these saves.
    void newAbsoluteAlarm(AlarmNotification notification, double time);
    void newAlarm(AlarmNotification notification, Milliseconds delay);
    /// Removes the alarms of that notification that are due before `limit`.
    void cleanAlarmsOfUpTo(const AlarmNotification& notification, double limit);
    void cleanAlarmsOf(const AlarmNotification& notification);
    void cancelAllAlarmsOf(const AlarmNotification& notification);
    void cancelAllAlarms();

    /// Sends every alarm of that notification that is due by now.
    void notifyPastAlarmsOf(const AlarmNotification& notification);

    void save();
    void load();

private:
    struct Alarm {
        AlarmNotification notification;
        double time = 0;
    };
    using Schedule = std::vector<Alarm>;

    void onStart() override;
    void onStop() override;

    double now() const;
    /// Read at its first use, so that a change before the start does not overwrite what is stored.
    Schedule& schedule();
    Schedule storedSchedule() const;
    void arm(double reference);
    void disarm();
    void fire(double dueTime);
    /// A listener may destroy this object.
    void send(const Schedule& alarms) const;

    BVTableToDisk& store_;
    std::string filename_;
    /// By ascending time; equal times in the order of their adding.
    std::optional<Schedule> schedule_;
    /// The due time that the timer waits for.
    std::optional<double> pending_;
};

}  // namespace bvkit
