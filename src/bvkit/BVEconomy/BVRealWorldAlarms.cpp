/*
 * Keeps the alarms in one list sorted by time, with a single timer set for the next one. A
 * caller's change edits the list, sets or stops the timer to match, then saves. When the timer
 * runs, `fire` copies what came due, arms for the next alarm and only then sends. Sending removes
 * nothing from the list, so an alarm counts as past by its time alone.
 */
#include "bvkit/BVEconomy/BVRealWorldAlarms.hpp"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "engine/core/Clock.hpp"

namespace bvkit {
namespace {

constexpr auto kAlarm = "kAlarm";

std::optional<AlarmNotification> notificationFrom(const Json& stored) {
    if (stored.is_string()) return stored.get<std::string>();
    // An empty array passes this test too and gives an empty path.
    if (stored.is_array() && std::ranges::all_of(stored, &Json::is_string)) return stored.get<Crumbs>();
    return std::nullopt;
}

SignalPath<double> signalOf(const AlarmNotification& notification) {
    const auto* name = std::get_if<std::string>(&notification);
    return {name ? Crumbs{*name} : std::get<Crumbs>(notification)};
}

}  // namespace

BVRealWorldAlarms::BVRealWorldAlarms(BVCore& core, BVTableToDisk& store, RealWorldAlarmsConfig config)
    : BVGameObject(core, {}, std::move(config.gameObjectNotifications)),
      store_(store),
      filename_(std::move(config.filename)) {}

void BVRealWorldAlarms::newAbsoluteAlarm(AlarmNotification notification, double time) {
    Schedule& alarms = schedule();
    // The new alarm goes in behind those of the same time, and the list stays sorted for the
    // binary searches in `arm`.
    alarms.insert(std::ranges::upper_bound(alarms, time, {}, &Alarm::time), {std::move(notification), time});
    arm(now());
    save();
}

void BVRealWorldAlarms::newAlarm(AlarmNotification notification, Milliseconds delay) {
    newAbsoluteAlarm(std::move(notification), now() + Seconds(delay).count());
}

void BVRealWorldAlarms::cleanAlarmsOfUpTo(const AlarmNotification& notification, double limit) {
    // The limit is excluded: `cleanAlarmsOf` keeps an alarm due at this very instant, though
    // `notifyPastAlarmsOf` would send it. A plain name and a path with that name as its one part
    // are different alternatives of the variant, so they don't match.
    std::erase_if(schedule(),
                  [&](const Alarm& alarm) { return alarm.notification == notification && alarm.time < limit; });
    arm(now());
    save();
}

void BVRealWorldAlarms::cleanAlarmsOf(const AlarmNotification& notification) {
    cleanAlarmsOfUpTo(notification, now());
}

void BVRealWorldAlarms::cancelAllAlarmsOf(const AlarmNotification& notification) {
    cleanAlarmsOfUpTo(notification, std::numeric_limits<double>::infinity());
}

void BVRealWorldAlarms::cancelAllAlarms() {
    // An empty schedule, not an empty optional: with the latter, `save` would read the stored
    // alarms back in and write them out again.
    schedule_.emplace();
    disarm();
    save();
}

void BVRealWorldAlarms::notifyPastAlarmsOf(const AlarmNotification& notification) {
    Schedule past;
    // Sends from a copy, so a listener can change the schedule meanwhile. The alarms stay in the
    // schedule, and a second call sends them again.
    std::ranges::copy_if(schedule(), std::back_inserter(past),
                         [&](const Alarm& alarm) { return alarm.notification == notification && alarm.time <= now(); });
    send(past);
}

void BVRealWorldAlarms::save() {
    Json stored = Json::array();
    for (const Alarm& alarm : schedule()) {
        const Json notification = std::visit([](const auto& value) { return Json(value); }, alarm.notification);
        stored.push_back({{"notification", notification}, {"time", alarm.time}});
    }
    store_.write(stored, filename_);
}

void BVRealWorldAlarms::load() {
    schedule_ = storedSchedule();
    arm(now());
}

void BVRealWorldAlarms::onStart() {
    // A due time left from before the start would look overdue to `arm`, which would then go back
    // to it and send alarms that are already past.
    pending_.reset();
    load();
}

void BVRealWorldAlarms::onStop() {
    save();
    disarm();
}

double BVRealWorldAlarms::now() const {
    return core().runtime.clock().wall().count();
}

BVRealWorldAlarms::Schedule& BVRealWorldAlarms::schedule() {
    if (!schedule_) schedule_ = storedSchedule();
    return *schedule_;
}

BVRealWorldAlarms::Schedule BVRealWorldAlarms::storedSchedule() const {
    Schedule alarms;
    for (const Json& record : store_.read(filename_).value_or(Json::array())) {
        // A record without a usable notification or a numeric time is skipped, and so is gone from
        // the store after the next save.
        const auto notification = notificationFrom(engine::member(record, "notification"));
        const auto time = engine::numberAt(record, "time");
        if (notification && time) alarms.push_back({*notification, *time});
    }
    std::ranges::stable_sort(alarms, {}, &Alarm::time);
    return alarms;
}

void BVRealWorldAlarms::arm(double reference) {
    const Schedule& alarms = schedule();
    // An alarm that the timer is late for must not be skipped.
    const bool overdue = pending_ && *pending_ <= reference;
    // With 100 pending, a reference of 103 and alarms at 100, 102 and 110, the search starts at
    // 100 and the delay becomes 0, so `fire` still sends 100 and 102. Searching from 103 would go
    // straight to 110.
    const auto next = overdue ? std::ranges::lower_bound(alarms, *pending_, {}, &Alarm::time)
                              : std::ranges::upper_bound(alarms, reference, {}, &Alarm::time);
    if (next == alarms.end()) return disarm();
    pending_ = next->time;
    startTimer(kAlarm, Seconds(std::max(0.0, next->time - now())), [this, time = next->time] { fire(time); });
}

void BVRealWorldAlarms::disarm() {
    stopTimer(kAlarm);
    pending_.reset();
}

void BVRealWorldAlarms::fire(double dueTime) {
    // Cleared before `arm` runs, which would otherwise take this due time as overdue and set the
    // timer for the same alarms again.
    pending_.reset();
    // One reading serves both the copy and `arm`: alarms up to it are sent now, later ones wait.
    // If the timer runs early, nothing is due and the same alarm is armed again.
    const double firedAt = now();
    Schedule due;
    std::ranges::copy_if(schedule(), std::back_inserter(due),
                         [&](const Alarm& alarm) { return alarm.time >= dueTime && alarm.time <= firedAt; });
    // Arming comes first, so that it does not undo a listener's pause or stop.
    arm(firedAt);
    send(due);
}

void BVRealWorldAlarms::send(const Schedule& alarms) const {
    // Fetched before the loop, because a listener may destroy this object; the loop then uses only
    // locals and the caller's own list.
    BVCore& lent = core();
    for (const Alarm& alarm : alarms) {
        lent.runtime.loop().protect([&] { lent.notification.notify(signalOf(alarm.notification), alarm.time); });
    }
}

}  // namespace bvkit
