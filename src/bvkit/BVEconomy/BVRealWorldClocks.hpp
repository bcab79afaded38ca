/// Named countdowns that run on the wall clock and survive restarts. While the set is started, a tick announces each.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "bvkit/BVStorage/BVAsyncData.hpp"

namespace bvkit {

/// Times since the epoch.
struct ClockRecord {
    Seconds startTime{};
    Seconds endTime{};
    std::optional<Seconds> pauseTime;

    friend bool operator==(const ClockRecord&, const ClockRecord&) = default;
};

struct ClockValues {
    /// Negative before the start and above 1 after the end.
    double elapsedFraction;
    Seconds now;
    Seconds start;
    /// Infinite while the clock is paused.
    Seconds end;
};

/// Carries a clock and its key. A listener on a set's prefix hears all of its clocks.
using ClockSignal = SignalPath<ClockRecord, std::string>;

struct BVRealWorldClocksConfig {
    std::string filename = "bvrealworldclocks.json";
    Milliseconds tickDelay = 1000ms;
    GameObjectNotifications gameObjectNotifications;
    Crumbs notificationsPrefix;
    // As in `BVAsyncDataConfig`.
    decltype(BVAsyncDataConfig::dataNotifications) dataNotifications;
    bool staticFields = false;
};

/// Starting restores the clocks; stopping saves and forgets them. Every change is saved at once.
class BVRealWorldClocks final : public BVGameObject {
public:
    BVRealWorldClocks(BVCore& core, BVTableToDisk& store, BVRealWorldClocksConfig config = {});

    static ClockValues getValuesOf(const ClockRecord& clock, Seconds now);
    ClockValues getValuesOf(const ClockRecord& clock) const { return getValuesOf(clock, now()); }
    static double clampElapsedFraction(double fraction);
    bool hasRunOut(const ClockRecord& clock) const;

    std::optional<ClockRecord> getClock(std::string_view key) const;
    std::map<std::string, ClockRecord> getClocks() const;

    void setClock(std::string_view key, Milliseconds duration);
    void setAbsoluteClock(std::string_view key, const ClockRecord& clock);
    void clearClock(std::string_view key);
    void clearAllClocks();

    // These do nothing for a key without a clock.
    void pauseClock(std::string_view key);
    void resumeClock(std::string_view key);
    /// A paused clock is scaled around the moment of its pause, whatever the anchor.
    void scaleClockRelativeTo(std::string_view key, double scale, Seconds anchor);
    void scaleClock(std::string_view key, double scale) { scaleClockRelativeTo(key, scale, now()); }

    void startUpdateTask(Milliseconds tick);
    /// Announces every clock.
    void update() { data_.notifyAllCurrentData(); }

private:
    void onStart() override;
    void onStop() override;
    Seconds now() const;
    void announce(const Json& stored, const std::string& key);

    BVRealWorldClocksConfig config_;
    BVAsyncData data_;
    Subscription storeAnnouncements_;
};

}  // namespace bvkit
