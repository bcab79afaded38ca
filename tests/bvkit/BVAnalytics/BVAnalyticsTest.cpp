/*
 * Sends hits through the analytics channel and reads back what arrived in the host's journal, or
 * what was merely logged. Each test builds its own rig, prepares settings or devices where needed,
 * and only then starts the channel, because the start already acts on them. Sampling, debug builds
 * and absent services decide whether a hit gets through, and system events dispatched on the loop
 * produce hits of their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnalyticsRig.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/NotificationEvent.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/Url.hpp"
#include "support/LoopbackServer.hpp"

namespace bvkit {
namespace {

using engine::SystemEvent;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view kSamplingKey = "BVCurrentVelSampleRate";

// The server lives only inside this function, so the download has to finish before the return. The
// reference points into the rig and must not outlive it.
BVAnalytics& startSampled(AnalyticsRig& rig, const support::ServedReply& reply) {
    support::LoopbackServer server;
    server.reply("/sampling.json", reply);
    BVAnalytics& analytics = rig.start(server.url("/sampling.json"));
    rig.host.runtime().http().waitUntilIdle();
    return analytics;
}

TEST(BVAnalytics, ScreensComeBackIntoViewAsThoseAboveThemArePopped) {
    AnalyticsRig rig;
    BVAnalytics& analytics = rig.start();
    for (const char* name : {"Home", "Shop", "Settings"}) {
        analytics.pushScreenName(name);
    }
    // Popping Settings uncovers Shop, which is reported again. Home leaves from beneath Shop, so
    // nothing new comes into view. Nowhere is only warned about, and popping Shop empties the
    // stack without a hit.
    for (const char* name : {"Settings", "Home", "Nowhere", "Shop"}) {
        analytics.popScreenName(name);
    }
    analytics.setGameLevel(3);
    // With two numbers the first is the pack and the second the level.
    analytics.setGameLevel(2, 5);

    EXPECT_THAT(support::screenHits(rig.host.journal()),
                ElementsAre("Home", "Shop", "Settings", "Shop", "GameLevel-Level3", "GameLevel-Pack2-Level5"));
    EXPECT_EQ(rig.host.logged("could not find stacked screenName Nowhere."), 1);
}

TEST(BVAnalytics, ComposesSegmentedSocialAndMultipleHits) {
    AnalyticsRig rig;
    BVAnalytics& analytics = rig.start();
    // Gives the limits 10, 20 and 30, as 40 would pass 35. A value on a limit belongs to the
    // segment above it: 10 falls in 10~20, and 30 in the open one at the end.
    const std::vector<double> segments = BVAnalytics::buildSegments(10, 35);
    for (const double value : {5, 10, 29, 30}) {
        analytics.sendSegmentedValueHit("c", "a", segments, value);
    }
    // Arrives twice, as an ordinary event under BV-Social and as a social hit.
    analytics.sendSocialHit("Network", "Post");
    analytics.sendMultipleHits({{"many", {{"one", {.label = "l"}}, {"two", {.value = 2}}}}});

    EXPECT_THAT(rig.hits(), ElementsAre("c|a|<10|5", "c|a|10~20|10", "c|a|20~30|29", "c|a|>30|30",
                                        "BV-Social|Network|Post", "many|one|l", "many|two|2"));
    EXPECT_THAT(rig.lines("socialHit", {"network", "action", "target"}), ElementsAre("Network|Post"));
    // The first limit, 10, already lies beyond 9.
    EXPECT_THAT(BVAnalytics::buildSegments(10, 9), IsEmpty());
}

TEST(BVAnalytics, TheSamplingFileSetsTheRatesAndADrawLastsUntilTheRateChanges) {
    struct Case {
        support::ServedReply reply;
        // Empty where the file was unusable and no rate reached the tracker.
        std::vector<std::string> trackerRate;
        double storedRate;
        bool collects;
    };
    // A rate is a number, or an object with a number for android. For the tracker nativeSampleRate
    // comes first, then sampleRate, then 100: an empty android list beside a sampleRate of 7 gives
    // 7. A velSampleRate that cannot be read counts as 100. The new rates are 0 or 100, so their
    // draws leave nothing to chance. In the last four cases no usable file arrives: the stored
    // rate stays and the hits go out.
    const Case cases[] = {
        {{.body = R"({"velSampleRate": 50})"}, {"100"}, 50, false},
        {{.body = R"({"velSampleRate": {"android": 0}, "nativeSampleRate": {"android": 5}})"}, {"5"}, 0, false},
        {{.body = R"({"velSampleRate": {"iOS": 10}, "sampleRate": 20})"}, {"20"}, 100, true},
        {{.body = R"({"velSampleRate": "50", "nativeSampleRate": {"android": []}, "sampleRate": 7})"},
         {"7"},
         100,
         true},
        {{.body = R"({"sampleRate": [50], "nativeSampleRate": {"android": [5]}, "velSampleRate": {"android": {}}})"},
         {"100"},
         100,
         true},
        {{.body = "[50]"}, {}, 50, true},
        {{.body = R"("50")"}, {}, 50, true},
        {{.body = "50"}, {}, 50, true},
        {{.status = 500, .body = R"({"velSampleRate": 50})"}, {}, 50, true},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.reply.body);
        AnalyticsRig rig;
        // The stored draw went against collecting. A served rate of 50 equals the stored one and
        // keeps that draw, which is why the first case sends nothing.
        rig.settings.write(kSamplingKey, {{"rate", 50}, {"collecting", false}});
        BVAnalytics& analytics = startSampled(rig, expected.reply);
        analytics.sendEventHit("c", "a");
        analytics.pushScreenName("Home");
        analytics.sendTimingHit("c", 1, "n", "l");
        // Errors and purchases bypass the sampling and must arrive in every case.
        analytics.sendErrorHit("always");
        analytics.sendPurchaseHit("always", 1, "USD");

        EXPECT_EQ(rig.lines("tracker", {"sampleRate"}), expected.trackerRate);
        EXPECT_EQ(rig.settings.read(kSamplingKey)["rate"], expected.storedRate);
        for (const char* sampled : {"hit", "screen", "timingHit"}) {
            EXPECT_EQ(rig.host.journal().entries(sampled).size(), expected.collects ? 1 : 0) << sampled;
        }
        EXPECT_THAT(rig.errors(), ElementsAre("always"));
        EXPECT_THAT(rig.lines("purchaseHit", {"productId"}), ElementsAre("always"));
    }
}

TEST(BVAnalytics, ReportsTheDaysSinceTheFirstSuspendWhenANotificationOpensTheGame) {
    AnalyticsRig rig;
    rig.start();
    engine::Loop& loop = rig.host.runtime().loop();
    loop.dispatch(SystemEvent{.type = SystemEvent::Type::Suspend});
    // 30 and 6 hours make 36 since the suspend, one full day, hence 01. Counted from the exit it
    // would be 6 hours and no day at all.
    rig.host.away(30h);
    loop.dispatch(SystemEvent{.type = SystemEvent::Type::Exit});
    rig.host.away(6h);
    loop.dispatch(SystemEvent{.type = SystemEvent::Type::Open});
    loop.dispatch(engine::NotificationEvent{.custom = {{"pretty", "PartyVan"}}});
    rig.host.wait(200ms);
    // Carries no name and follows no new absence, so it is Unknown and has no count of days.
    loop.dispatch(engine::NotificationEvent{});

    EXPECT_THAT(rig.hits(), ElementsAre("BV-Notifications|Opened app via : PartyVan|Days Away: 01",
                                        "BV-Notifications|Opened app via : Unknown"));
}

TEST(BVAnalytics, NamesTheApplicationWhoseLinkOpenedTheGame) {
    AnalyticsRig rig;
    rig.start();
    const std::string link = "game://belvokgames/data";
    // The data follows a semicolon as escaped JSON. A name that is a number, or text that does not
    // parse, is reported as Unknown. The bare link at the end has no data and makes no hit, so
    // four links give three.
    for (const std::string& url :
         {link + ";" + engine::urlEscape(R"({"contents": {"data": {"appName": "Other Game"}}})"),
          link + ";" + engine::urlEscape(R"({"contents": {"data": {"appName": 7}}})"), link + ";%7Bbroken", link}) {
        rig.host.runtime().loop().dispatch(SystemEvent{.type = SystemEvent::Type::Open, .url = url});
    }
    EXPECT_THAT(rig.hits(), ElementsAre("BV-Cross Promotion|Opened app via : Other Game",
                                        "BV-Cross Promotion|Opened app via : Unknown",
                                        "BV-Cross Promotion|Opened app via : Unknown"));
}

TEST(BVAnalytics, EveryFailureEndsAsAnErrorHitWithoutItsSecrets) {
    AnalyticsRig rig;
    // Sent before there is a channel: it is kept and delivered by the start, ahead of the later
    // errors, and logged once.
    rig.core.errors.sendErrorHit("before the start");
    rig.start();
    rig.core.safeCall([] { throw engine::Error("caught"); });
    // Thrown from a timer, outside safeCall, so it arrives without the prefix.
    rig.host.runtime().timers().nextStep([] { throw engine::Error("uncaught"); });
    rig.host.step();
    // The text contains a configured key, which must be masked in the hit and be absent from the
    // log too.
    rig.core.errors.sendErrorHit("refused GOOGLEKEY");

    EXPECT_THAT(rig.errors(), ElementsAre("before the start", "(safecall) caught", "uncaught", "refused ***"));
    EXPECT_EQ(rig.host.logged("Error hit: before the start"), 1);
    EXPECT_EQ(rig.host.logged("GOOGLEKEY"), 0);
    rig.host.takeUnhandledErrors();
}

TEST(BVAnalytics, ADebugBuildPrintsEveryHitAndSendsNone) {
    AnalyticsRig rig({.debug = true});
    // Even a rate of 0 does not silence the printing of a debug build. The label left out is
    // printed as nil.
    BVAnalytics& analytics = startSampled(rig, {.body = R"({"velSampleRate": 0})"});
    analytics.sendEventHit("c", "a", std::nullopt, 2);

    EXPECT_EQ(rig.host.logged("BVAnalytics :: debug :: Sending event hit c, a, nil, 2"), 1);
    EXPECT_EQ(analytics.isDryRunEnabled(), true);
    EXPECT_THAT(rig.hits(), IsEmpty());
}

TEST(BVAnalytics, WarnsOfWhatIsMissingAndGoesOn) {
    AnalyticsRig rig({.store = {.amazon = true}});
    // Takes the tracker away before the start, which looks for it. The error hit below then has
    // nowhere to go and must do no harm.
    rig.host.runtime().device().provide<engine::WebTracker>(nullptr);
    BVAnalytics& analytics = rig.start();
    analytics.sendErrorHit("dropped");
    rig.host.step();

    // Without a tracker there is no answer, which differs from false.
    EXPECT_EQ(analytics.isDryRunEnabled(), std::nullopt);
    for (const char* warning : {"BVNGoogleAnalytics", "Missing GA id for store 'amazon'",
                                "Missing flurry id for store 'amazon'", "Download of analytics information failed"}) {
        EXPECT_EQ(rig.host.logged(warning), 1) << warning;
    }
    EXPECT_THAT(rig.host.journal().entries("usageStart"), IsEmpty());
}

TEST(BVAnalytics, UsageEventsAreLoggedOnDevicesOnly) {
    // The same event is logged once on the phone profile and not at all on the simulator.
    for (const host::Profile profile : {host::Profile::Phone, host::Profile::Simulator}) {
        AnalyticsRig rig({}, {.profile = profile});
        rig.start().logEvent("party", {{"size", "huge"}});
        EXPECT_EQ(rig.lines("usageEvent", {"name"}).size(), profile == host::Profile::Phone ? 1 : 0);
    }
}

}  // namespace
}  // namespace bvkit
