/*
 * Checks the older analytics module, which turns hits and errors into flat event names, next to
 * the newer one in the same library. load builds a library on the test host and fetches the module
 * by name, and the events are then read back from the host's journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVLibraryConfig.hpp"
#include "bvkit/old/BVAnalyticsV1.hpp"
#include "engine/device/Device.hpp"
#include "support/JournalLines.hpp"
#include "support/TestHost.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class BVAnalyticsV1Test : public testing::Test {
protected:
    // Each call replaces the library, so a pointer from an earlier load is no longer valid. The
    // result is null when nothing is configured.
    BVAnalyticsV1* load(const BVLibraryConfig& config) {
        return library.emplace(host.runtime(), config).core().loader.require<BVAnalyticsV1>("bvkit.BVAnalytics-v1");
    }
    std::vector<std::string> events() { return support::journalLines(host.journal(), "usageEvent", {"name"}); }

    const BVAnalyticsConfig configured{.legacyKey = {.google = "OLDKEY"}};
    // Declared before library, which uses its runtime and so has to be destroyed first.
    support::TestHost host;
    std::optional<BVLibrary> library;
};

TEST_F(BVAnalyticsV1Test, FlattensHitsAndErrorsIntoEventNames) {
    BVAnalyticsV1* analytics = load({.analytics = configured});
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(library->core().loader.require<BVAnalytics>("bvkit.BVAnalytics"), &library->analytics());
    analytics->sendEventHit("c", "a");
    // A missing label adds no dash of its own, while a value of 0 still counts as given: c-a-0.
    analytics->sendEventHit("c", "a", std::nullopt, 0);
    analytics->sendEventHit("c", "a", "", 1.5);
    analytics->sendSocialHit("n", "a", "t");
    library->core().safeCall([] { throw engine::Error("oops"); });

    EXPECT_THAT(events(), ElementsAre("c-a", "c-a-0", "c-a--1.5", "n-a-t", "lumoraError"));
    EXPECT_EQ(host.journal().entries("usageEvent").back()["parameters"]["error"], "oops");
    EXPECT_EQ(host.journal().entries("usageStart").size(), 1);
    host.takeUnhandledErrors();
}

TEST_F(BVAnalyticsV1Test, AFailingServiceIsToldOnceAndFailsNoCaller) {
    struct Failing final : engine::UsageAnalytics {
        void init(const std::string&) override {}
        // Notes the name before throwing, so failed attempts can be compared too.
        void logEvent(const std::string& name, const Parameters&) override {
            attempts.push_back(name);
            throw engine::Error("down");
        }
        std::vector<std::string> attempts;
    };
    const auto service = std::make_shared<Failing>();
    host.runtime().device().provide<engine::UsageAnalytics>(service);
    BVAnalyticsConfig both = configured;
    both.flurry = {.google = "NEWKEY"};
    load({.analytics = both})->sendEventHit("c", "a");
    library->analytics().logEvent("current");
    // Each failure is followed by one analyticsError. That fails as well but is not reported
    // again, so the chain ends there.
    EXPECT_THAT(service->attempts, ElementsAre("c-a", "analyticsError", "current", "analyticsError"));
}

TEST_F(BVAnalyticsV1Test, OnlyPrintsInADebugBuildAndNeedsItsConfiguration) {
    load({.configBV = {.debug = true}, .analytics = configured})->sendEventHit("c", "a");
    // In a debug build the event goes to the log in place of the service.
    EXPECT_EQ(host.logged("c-a"), 1);
    EXPECT_THAT(events(), IsEmpty());
    EXPECT_EQ(load({}), nullptr);
}

}  // namespace
}  // namespace bvkit
