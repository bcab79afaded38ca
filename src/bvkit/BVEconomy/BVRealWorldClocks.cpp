/*
 * Stores each clock as a start, an end and perhaps a pause time, and works out its progress from
 * the wall clock when asked, so nothing has to count while the game is off. Changes are written as
 * JSON through `data_`. What `data_` announces, on a tick or otherwise, comes back to `announce`,
 * which turns it into a clock record and sends it on under the set's own prefix.
 */
#include "bvkit/BVEconomy/BVRealWorldClocks.hpp"

#include <algorithm>
#include <limits>

#include "bvkit/BVStorage/RecordShape.hpp"
#include "engine/core/Clock.hpp"

namespace bvkit {
namespace {

std::optional<ClockRecord> readClock(const Json& stored) {
    const auto start = engine::numberAt(stored, "startTime");
    const auto end = engine::numberAt(stored, "endTime");
    // Both times are required; a record that lacks one counts as no clock everywhere in this
    // class. Only the pause is optional.
    if (!start || !end) return std::nullopt;
    ClockRecord clock{Seconds(*start), Seconds(*end), std::nullopt};
    if (const auto pause = engine::numberAt(stored, "pauseTime")) clock.pauseTime = Seconds(*pause);
    return clock;
}

Json storedForm(const ClockRecord& clock) {
    Json stored{{"startTime", clock.startTime.count()}, {"endTime", clock.endTime.count()}};
    if (clock.pauseTime) stored["pauseTime"] = clock.pauseTime->count();
    return stored;
}

/// The clock as it would be if it went on from `now`.
ClockRecord resumedAt(const ClockRecord& clock, Seconds now) {
    // A clock from 100 to 200 that was paused at 130 has stood still for 20 by 150, so it goes on
    // as 120 to 220. A running clock gets a shift of zero.
    const Seconds paused = now - clock.pauseTime.value_or(now);
    return {clock.startTime + paused, clock.endTime + paused, std::nullopt};
}

/// The store speaks JSON on a path of its own; the set passes that on as clock records.
BVAsyncDataConfig storeConfig(const BVRealWorldClocksConfig& config) {
    // The file name in the prefix keeps the announcements of sets with different files apart.
    return {.filename = config.filename,
            .dataNotifications = config.dataNotifications,
            .notificationsPrefix = {"BVRealWorldClocks", config.filename},
            .shouldNotifyNils = false,
            .staticFields = config.staticFields};
}

}  // namespace

// `data_` is set up from `config_`, since `config` has been moved from by then. This relies on
// `config_` being declared before `data_`.
BVRealWorldClocks::BVRealWorldClocks(BVCore& core, BVTableToDisk& store, BVRealWorldClocksConfig config)
    : BVGameObject(core, {}, config.gameObjectNotifications),
      config_(std::move(config)),
      data_(core, store, storeConfig(config_)) {
    storeAnnouncements_ = core.notification.registerListener(
        DataSignal{data_.config().notificationsPrefix},
        [this](const Json& stored, const std::string& key) { announce(stored, key); });
}

void BVRealWorldClocks::onStart() {
    data_.restoreLocalData();
    // Runs after the restore, so that there is data to compare. The sample has a pause of zero
    // rather than none, because `storedForm` leaves out an absent pause and the shape would then
    // lack that field.
    reportWrongTypes(data_.store(), config_.filename, data_.getLocalData(), {{"*", storedForm({0s, 0s, 0s})}});
    startUpdateTask(config_.tickDelay);
}

void BVRealWorldClocks::onStop() {
    data_.hibernateData();
}

Seconds BVRealWorldClocks::now() const {
    return core().runtime.clock().wall();
}

void BVRealWorldClocks::announce(const Json& stored, const std::string& key) {
    const auto clock = readClock(stored);
    if (!clock) return;
    ClockSignal signal{config_.notificationsPrefix};
    // The path is the set's prefix followed by the crumbs that the data's configuration holds for
    // this key.
    const Crumbs& crumbs = data_.config().dataNotifications.at(key);
    signal.crumbs.insert(signal.crumbs.end(), crumbs.begin(), crumbs.end());
    core().notification.notify(signal, *clock, key);
}

ClockValues BVRealWorldClocks::getValuesOf(const ClockRecord& clock, Seconds now) {
    // Shifting the times first freezes a paused clock's fraction: 100 to 200, paused at 130 and
    // asked at 150, gives (150 - 120) / 100 = 0.3, the same as at the pause. The start returned is
    // the shifted one, so it moves along with `now` during a pause.
    const auto [start, end, running] = resumedAt(clock, now);
    // Stands in for the division when a clock has no length: not begun before its end, complete
    // from then on.
    const double instant = now >= end ? 1 : 0;
    return {.elapsedFraction = end == start ? instant : (now - start) / (end - start),
            .now = now,
            .start = start,
            .end = clock.pauseTime ? Seconds(std::numeric_limits<double>::infinity()) : end};
}

double BVRealWorldClocks::clampElapsedFraction(double fraction) {
    return std::clamp(fraction, 0.0, 1.0);
}

bool BVRealWorldClocks::hasRunOut(const ClockRecord& clock) const {
    // Clamping turns every fraction from 1 upwards into exactly 1, so the comparison needs no
    // tolerance. A clock paused before its end does not run out.
    return clampElapsedFraction(getValuesOf(clock).elapsedFraction) == 1;
}

std::optional<ClockRecord> BVRealWorldClocks::getClock(std::string_view key) const {
    return readClock(data_.getLocalData(key));
}

std::map<std::string, ClockRecord> BVRealWorldClocks::getClocks() const {
    std::map<std::string, ClockRecord> clocks;
    for (const auto& [key, stored] : data_.getLocalData().items()) {
        if (const auto clock = readClock(stored)) clocks[key] = *clock;
    }
    return clocks;
}

void BVRealWorldClocks::setClock(std::string_view key, Milliseconds duration) {
    // Read once, so that the end is measured from the very start that is stored.
    const Seconds start = now();
    setAbsoluteClock(key, {start, start + Seconds(duration), std::nullopt});
}

void BVRealWorldClocks::setAbsoluteClock(std::string_view key, const ClockRecord& clock) {
    data_.writeLocalDataAndSave(std::string(key), storedForm(clock));
}

void BVRealWorldClocks::clearClock(std::string_view key) {
    data_.writeLocalDataAndSave(std::string(key), nullptr);
}

void BVRealWorldClocks::clearAllClocks() {
    data_.clearLocalDataAndSave();
}

void BVRealWorldClocks::pauseClock(std::string_view key) {
    const auto clock = getClock(key);
    // A second pause is ignored; it would move the pause time forward and count the time spent
    // paused as elapsed.
    if (clock && !clock->pauseTime) setAbsoluteClock(key, {clock->startTime, clock->endTime, now()});
}

void BVRealWorldClocks::resumeClock(std::string_view key) {
    const auto clock = getClock(key);
    if (clock && clock->pauseTime) setAbsoluteClock(key, resumedAt(*clock, now()));
}

void BVRealWorldClocks::scaleClockRelativeTo(std::string_view key, double scale, Seconds anchor) {
    const auto clock = getClock(key);
    if (!clock) return;
    // The fixed point keeps its place and other times move towards or away from it. A clock from
    // 100 to 200, scaled by 0.5 around 150, becomes 125 to 175: still half elapsed, with 25 left
    // instead of 50. The pause time is itself the fixed point of a paused clock, so it is passed
    // on unchanged.
    const auto scaled = [scale, fixed = clock->pauseTime.value_or(anchor)](Seconds time) {
        return (time - fixed) * scale + fixed;
    };
    setAbsoluteClock(key, {scaled(clock->startTime), scaled(clock->endTime), clock->pauseTime});
}

void BVRealWorldClocks::startUpdateTask(Milliseconds tick) {
    startTimer(
        "kUpdate", tick, [this] { update(); }, kEndless);
}

}  // namespace bvkit
