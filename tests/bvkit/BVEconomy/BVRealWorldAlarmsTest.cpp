/*
 * Checks an alarm schedule against a host clock that tests can let run or jump: alarms are set,
 * time passes, and what the listeners heard is compared in order. The fixture listens for the
 * names a and b before it starts the schedule and logs each firing as name@due, in seconds after
 * the starting time. Schedules built over the same store see the same saved alarms.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVEconomy/BVRealWorldAlarms.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "support/TestHost.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto kFile = "bvrealworldalarms.json";
constexpr double kStart = host::HeadlessHost::kDefaultNow.count();

class BVRealWorldAlarmsTest : public testing::Test {
protected:
    BVRealWorldAlarmsTest() {
        for (const std::string name : {"a", "b"}) {
            listening.push_back(core.notification.registerListener(
                SignalPath<double>{{name}},
                [this, name](double due) { heard.push_back(fmt::format("{}@{:.0f}", name, due - kStart)); }));
        }
        alarms->gameObject_start();
    }

    std::vector<std::string> heardWithin(Milliseconds time) {
        host.wait(time);
        return std::exchange(heard, {});
    }

    support::TestHost host;
    BVCore core{host.runtime()};
    BVTableToDisk store{core};
    std::unique_ptr<BVRealWorldAlarms> alarms = std::make_unique<BVRealWorldAlarms>(core, store);
    std::vector<Subscription> listening;
    std::vector<std::string> heard;
};

TEST_F(BVRealWorldAlarmsTest, ALateFiringSendsAllThatCameDueAndDelaysNoLaterAlarm) {
    alarms->newAlarm("a", 16s);
    alarms->newAlarm("b", 2s);
    alarms->newAlarm("a", 2s);
    alarms->newAlarm("a", 5s);
    // Three alarms are now late and go out together by due time, b before a at 2 because it was
    // set first. The alarm set next, at 10, is due at 110.
    host.away(10s);
    alarms->newAlarm("b", 100s);
    EXPECT_THAT(heardWithin(100ms), ElementsAre("b@2", "a@2", "a@5"));
    EXPECT_THAT(heardWithin(5800ms), IsEmpty());
    EXPECT_THAT(heardWithin(200ms), ElementsAre("a@16"));
}

TEST_F(BVRealWorldAlarmsTest, AnEarlyFiringWaitsOn) {
    alarms->newAlarm("a", 1s);
    // The clock goes back from 0 to -2, which puts the alarm due at 1 a full 3 seconds away.
    host.away(-2s);
    EXPECT_THAT(heardWithin(2900ms), IsEmpty());
    EXPECT_THAT(heardWithin(200ms), ElementsAre("a@1"));
}

TEST_F(BVRealWorldAlarmsTest, AlarmsThatPassedWhileStoppedWaitToBeAskedFor) {
    alarms->newAlarm("a", 1s);
    alarms->newAlarm("a", 4s);
    alarms->gameObject_stop();
    host.wait(2s);

    BVRealWorldAlarms restarted(core, store);
    restarted.newAbsoluteAlarm("b", kStart + 3);
    restarted.gameObject_start();
    // At 2 only a@1 has passed. This call sends it, the cleaning drops it, and the second request
    // finds nothing, while a@4 stays to fire in its turn.
    restarted.notifyPastAlarmsOf("a");
    restarted.cleanAlarmsOf("a");
    restarted.notifyPastAlarmsOf("a");
    EXPECT_THAT(heardWithin(3s), ElementsAre("a@1", "b@3", "a@4"));
}

TEST_F(BVRealWorldAlarmsTest, CancelsOnlyAnEqualNotificationAndSkipsDamagedRecords) {
    const Json kept = {{"notification", {"a", "x"}}, {"time", kStart + 2}};
    store.write({7, kept, {{"notification", {"a"}}, {"time", kStart + 1}}, {{"notification", {1}}, {"time", 1}}},
                kFile);
    alarms->load();
    // Cancelling compares the whole notification, so [a, x] survives the cancelling of [a],
    // although the listener on a hears both.
    alarms->cancelAllAlarmsOf(Crumbs{"a"});
    EXPECT_EQ(store.read(kFile), Json::array({kept}));
    EXPECT_THAT(heardWithin(3s), ElementsAre("a@2"));

    alarms->newAlarm("b", 1s);
    alarms->cancelAllAlarms();
    EXPECT_THAT(heardWithin(2s), IsEmpty());
}

TEST_F(BVRealWorldAlarmsTest, AListenerMayDestroyTheSchedule) {
    // The schedule is destroyed while it sends a@1. b@1, due at the same moment, must still go
    // out, but b@2 is lost with the schedule.
    const Subscription ending = core.notification.registerListener(Signal<double>{"a"}, [this] { alarms.reset(); });
    alarms->newAlarm("a", 1s);
    alarms->newAlarm("b", 1s);
    alarms->newAlarm("b", 2s);
    EXPECT_THAT(heardWithin(3s), ElementsAre("a@1", "b@1"));
}

}  // namespace
}  // namespace bvkit
