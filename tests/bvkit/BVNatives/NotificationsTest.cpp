/*
 * Checks local notifications, push messages and vibration by what reaches the device. Two
 * recording schedulers stand for the platform and the plug-in, so a test sees which of them got a
 * notification, and when it is due. Push events are dispatched into the host's loop as the device
 * would send them, with a loopback server or the journal at the other end. Settings are checked by
 * launching again on the same saves.
 */
#include "../BVInteraction/EngagementFixture.hpp"
#include "bvkit/BVNatives/BVLocalNotifications.hpp"
#include "bvkit/BVNatives/BVPush.hpp"
#include "bvkit/BVNatives/BVVibrate.hpp"
#include "engine/device/NotificationEvent.hpp"
#include "engine/net/HttpClient.hpp"
#include "support/LoopbackServer.hpp"

namespace bvkit {
namespace {

using engine::NotificationEvent;
using engine::NotificationScheduler;
using testing::ElementsAre;
using testing::IsEmpty;

// Records what it is asked and schedules nothing, so the tests read times, last and cancelled
// instead of waiting for a notification.
struct ScriptedScheduler final : NotificationScheduler {
    std::optional<Id> scheduleNotification(const engine::NotificationTime& time,
                                           const engine::NotificationOptions& options) override {
        times.push_back(time);
        last = options;
        // The same id for every notification, which makes it easy to recognise in cancelled.
        return 7;
    }
    void cancelNotification(std::optional<Id> id) override { cancelled.push_back(id); }

    std::vector<engine::NotificationTime> times;
    engine::NotificationOptions last;
    std::vector<std::optional<Id>> cancelled;
};

/// It is noon on 1 June.
class LocalNotifications : public EngagementFixture {
protected:
    // Device and configuration are prepared here, but each test launches for itself, so it can
    // still change both first.
    LocalNotifications() {
        device().provide<NotificationScheduler>(platform);
        device().provide<NotificationScheduler>(plugin, NotificationScheduler::kPlugin);
        config.localNotifications["Day"] = {{.alert = "Hi", .sound = "default"}, TimeWindow{8, 20}};
    }

    // Shared with the device, and kept through every launch of a test. The lists therefore grow
    // across launches, and the expected sizes are totals.
    const std::shared_ptr<ScriptedScheduler> platform = std::make_shared<ScriptedScheduler>();
    const std::shared_ptr<ScriptedScheduler> plugin = std::make_shared<ScriptedScheduler>();
};

// Times count from noon and the window is 8 to 20. 150 minutes give 14:30, which stays. 8 hours
// give 20:00, which is already outside and moves to 8:00 the next day, 20 hours from now. 910
// minutes give 3:10 and move to the same 8:00. Exactly 8:00 is inside and stays.
TEST_F(LocalNotifications, WaitForTheStartOfTheirWindow) {
    BVLocalNotifications& service = launch().localNotifications();
    // Noon on 30 June, so that moving 23:00 to the next morning has to cross into another month.
    const Seconds lastOfJune = 29 * 24h;
    const std::pair<Seconds, Seconds> cases[] = {{150min, 150min}, {8h - 1s, 8h - 1s},
                                                 {8h, 20h},        {910min, 20h},
                                                 {20h, 20h},       {lastOfJune + 11h, lastOfJune + 20h}};
    for (const auto& [asked, used] : cases) {
        const ScheduleResult result = service.registerNotification(service.entry("Day"), asked);
        EXPECT_EQ(std::get<Seconds>(plugin->times.back()), used) << asked.count();
        EXPECT_EQ(result.occurrences.at(0).rescheduled, asked != used) << asked.count();
    }
}

TEST_F(LocalNotifications, RepeatsAreAllOrNothing) {
    BVLocalNotifications& service = launch().localNotifications();
    // The third value makes the window strict: a time outside it is dropped instead of moved.
    const LocalNotificationConfig strict{.timeWindow = TimeWindow{8, 22, true}};
    // One notification and two repeats fall at 13:00, 18:00 and 23:00. The last misses the window,
    // so none is scheduled, though all three are reported. Every 4 hours gives 13:00, 17:00 and
    // 21:00, which fits.
    const ScheduleResult dropped = service.registerNotification(strict, 1h, {2, 5h});
    EXPECT_FALSE(dropped.allScheduled);
    EXPECT_EQ(dropped.occurrences.size(), 3U);
    EXPECT_THAT(plugin->times, IsEmpty());
    EXPECT_TRUE(service.registerNotification(strict, 1h, {2, 4h}).allScheduled);
    EXPECT_EQ(std::get<Seconds>(plugin->times.at(2)), 9h);
}

TEST_F(LocalNotifications, TheSwitchCancelsOnceAndStopsOnlyWhatAsksIt) {
    // The first launch switches off and cancels. The second finds the switch already off in the
    // saves, so the same call cancels nothing more unless it is forced.
    launch().localNotifications().setEnableLocalNotifications(false);
    BVLocalNotifications& service = launch().localNotifications();
    service.setEnableLocalNotifications(false);
    EXPECT_EQ(plugin->cancelled.size(), 1U);
    service.setEnableLocalNotifications(false, /*force=*/true);
    EXPECT_EQ(plugin->cancelled.size(), 2U);

    EXPECT_TRUE(service.registerIfEnabled(service.entry("Day"), 1h).disabled);
    // These two calls do not ask the switch. The calendar time also keeps its hour 3, although the
    // window of "Day" starts at 8.
    service.registerNotification(service.entry("Day"), 1h);
    service.registerUTC(service.entry("Day"), {.year = 2027, .hour = 3});
    ASSERT_EQ(plugin->times.size(), 2U);
    EXPECT_EQ(std::get<engine::CalendarTime>(plugin->times[1]).hour, 3);
}

TEST_F(LocalNotifications, GoToThePlatformUnlessItIsANewAndroidWithThePlugIn) {
    // Platform name and version are set before the launch, so that the new library starts on that
    // device.
    const auto scheduleOn = [&](const char* name, const char* version) {
        device().info.platformName = name;
        device().info.platformVersion = version;
        BVLocalNotifications& service = launch().localNotifications();
        service.registerNotification(service.entry("Day"), 1h);
    };
    scheduleOn("Android", "5.0");
    EXPECT_EQ(plugin->last.sound, std::nullopt);
    EXPECT_EQ(plugin->last.custom.pretty, "Day");
    scheduleOn("Android", "4.4");
    EXPECT_EQ(platform->times.size(), 1U);

    // This adds two notifications to the platform's list, one to bring up the permission request,
    // cancelled by its id, and the real one. With one from Android 4.4 before and one without the
    // plug-in after, the total is 4.
    scheduleOn("iPhone OS", "9.0");
    EXPECT_EQ(platform->last.sound, "default");
    EXPECT_THAT(platform->cancelled, ElementsAre(7)) << "the one that asks for the permission";
    device().provide<NotificationScheduler>(nullptr, NotificationScheduler::kPlugin);
    scheduleOn("Android", "5.0");
    EXPECT_EQ(platform->times.size(), 4U);
}

using Push = EngagementFixture;

TEST_F(Push, RegistersTheDeviceUnderAnEscapedToken) {
    support::LoopbackServer server;
    const BVPush push(
        launch().core(),
        BVPushConfig::read({{"push", {{"url", server.url()}, {"appKey", "key"}, {"appSecret", "hush"}}}}));
    // The empty token and ".." send no request. Escaping leaves dots as they are, so ".." would
    // remain a step up in the path. In the third token the slashes and the question mark are
    // escaped, which keeps it one path segment.
    for (const char* token : {"", "..", "a/../b?c"}) {
        host.runtime().loop().dispatch(
            NotificationEvent{.type = NotificationEvent::Type::RemoteRegistration, .token = token});
    }
    // The request runs beside the test, so the server's list is complete only after this.
    host.runtime().http().waitUntilIdle();
    ASSERT_EQ(server.requests().size(), 1U);
    const support::ServedRequest request = server.requests().front();
    EXPECT_EQ(request.method + " " + request.target, "PUT /api/device_tokens/a%2F..%2Fb%3Fc");
    EXPECT_EQ(request.header("Authorization"), "Basic a2V5Omh1c2g=");
    // Looks for the app secret both as it is and in the encoded form of the header, since either
    // would give it away in a log.
    EXPECT_EQ(host.logged("hush") + host.logged("a2V5Omh1c2g"), 0);
}

TEST_F(Push, OpensTheLinkOfAnAlertButAsksAPlayerWhoIsInTheGame) {
    const BVPush push(launch().core(), {.linkBaseURL = "https://short.test/"});
    // In the background a message opens its link at once; in the foreground an alert asks first.
    const auto receive = [&](std::string alert, bool inForeground = false) {
        host.runtime().loop().dispatch(NotificationEvent{
            .type = NotificationEvent::Type::Remote, .alert = std::move(alert), .inForeground = inForeground});
    };
    // Without an address in the text the link is built from "try" up to the end of the sentence,
    // in lower case and with hyphens. An address in the text goes first, and of two the first is
    // taken.
    receive("New: Try Party Time now! Really.");
    receive("Try this at http://a.test/x or http://b.test");
    // A very long text without a link must be searched to its end and open nothing.
    receive("Nothing to open" + std::string(1'000'000, '!'));
    for (const int button : {1, 0, 2}) {
        // "try" is also found inside "poetry", which gives "try-slam". Of the three answers one
        // opens it.
        receive("A poetry SLAM.", true);
        answer(button);
    }
    EXPECT_THAT(openedUrls(),
                ElementsAre("https://short.test/try-party-time-now", "http://a.test/x", "https://short.test/try-slam"));
}

using Vibration = EngagementFixture;

TEST_F(Vibration, IsOnUntilSwitchedOff) {
    launch();
    BVVibrate vibration(core(), library->settings());
    vibration.vibrate();
    vibration.setEnabled(false);
    vibration.vibrate();
    // Must be read before the next launch, which empties the journal.
    EXPECT_EQ(host.journal().entries("vibrate").size(), 1U);
    launch();
    EXPECT_FALSE(BVVibrate(core(), library->settings()).getEnabled());
}

}  // namespace
}  // namespace bvkit
