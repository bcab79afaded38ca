/*
 * Checks that the module loader tells current modules from their legacy versions by name, and then
 * how the first trials manager pays credits for elapsed time. The loading tests build a fresh
 * library for each name, while the trials fixture keeps one library whose host clock is moved by
 * hand between checks.
 */
#include <gtest/gtest.h>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVEconomy/BVProductsDB.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVLibraryConfig.hpp"
#include "bvkit/BVSocial/BVFB.hpp"
#include "bvkit/old/BVAnalyticsV1.hpp"
#include "bvkit/old/BVFBV1.hpp"
#include "bvkit/old/BVFBV2.hpp"
#include "bvkit/old/BVProductsDBV1.hpp"
#include "bvkit/old/BVStyleV1.hpp"
#include "bvkit/old/BVTransitionV1.hpp"
#include "bvkit/old/BVTrialsManagerV1.hpp"
#include "bvkit/old/BVTwitterV1.hpp"
#include "support/TestHost.hpp"

namespace bvkit {
namespace {

/// In a library of its own, since some versions exclude each other.
template <typename Module>
bool loads(const std::string& name) {
    support::TestHost host;
    BVLibrary library(host.runtime(), {.analytics = BVAnalyticsConfig{.legacyKey = {.google = "OLDKEY"}}});
    return library.core().loader.require<Module>("bvkit." + name) != nullptr;
}

template <typename Current, typename Legacy>
void expectVersions(const std::string& name, const std::string& version) {
    // The last expectation relies on require giving null when the loaded module is of another type
    // than the one asked for.
    SCOPED_TRACE(name + version);
    EXPECT_TRUE(loads<Current>(name));
    EXPECT_TRUE(loads<Legacy>(name + version));
    EXPECT_FALSE(loads<Legacy>(name));
}

TEST(LegacyModules, AVersionedNameLoadsItsLegacyVersionAndThePlainNameTheCurrentOne) {
    expectVersions<BVStyle, BVStyleV1>("BVStyle", "-v1");
    expectVersions<BVTransition, BVTransitionV1>("BVTransition", "-v1");
    expectVersions<BVFB, BVFBV1>("BVFB", "-v1");
    expectVersions<BVFB, BVFBV2>("BVFB", "-v2");
    expectVersions<BVTwitter, BVTwitterV1>("BVTwitter", "-v1");
    expectVersions<BVAnalytics, BVAnalyticsV1>("BVAnalytics", "-v1");
    expectVersions<BVProductsDB, BVProductsDBV1>("BVProductsDB", "-v1");
    expectVersions<BVTrialsManager::Factory, BVTrialsManagerV1>("BVTrialsManager", "-v1");
}

class FirstTrialsManager : public testing::Test {
protected:
    // Moves the clock by `time`, which may be negative, then runs one check and gives the
    // resulting balance.
    double afterCheck(Seconds time) {
        host.away(time);
        trials.check();
        return credits.getCredits("tries");
    }

    support::TestHost host;
    BVLibrary library{host.runtime(), {}};
    BVCredits& credits = library.credits();
    BVTrialsManagerV1& trials = *library.core().loader.require<BVTrialsManagerV1>("bvkit.BVTrialsManager-v1");
};

TEST_F(FirstTrialsManager, PaysWholePeriodsAndDropsTheRest) {
    EXPECT_THROW(trials.check(), engine::Error);
    EXPECT_THROW(trials.init({}), engine::Error);
    trials.init({"tries"});
    // A period lasts 10s, so 25s pay 2 and the other 5s are dropped. Had they been kept, the next
    // 9s would pay a third. A check that pays nothing leaves lastUpdateTime alone.
    EXPECT_EQ(afterCheck(25s), 2);
    EXPECT_EQ(afterCheck(9s), 2);
    EXPECT_EQ(library.settings().read("kTrialsManagerKey").at("lastUpdateTime"), library.core().epochSeconds() - 9);

    trials.init({.trialsCredit = "tries", .trialsForUpdate = 2});
    EXPECT_EQ(trials.timeToUpdate(), 1s);
    // The limit is 50, so 48 are missing: at 2 a period that takes 24 periods of 10s.
    EXPECT_EQ(trials.timeToFullTrials(), 240s);
    EXPECT_EQ(afterCheck(-1min), 2);
    // With the clock a minute back, 9 - 60 = -51s have passed since the last payment, which leaves
    // 10 + 51 = 61s.
    EXPECT_EQ(trials.timeToUpdate(), 61s);
}

TEST_F(FirstTrialsManager, CountsTheTimeSpentFullAndLeavesASurplus) {
    trials.init({"tries"});
    credits.setCredits("tries", 49);
    EXPECT_EQ(afterCheck(30s), 50);
    EXPECT_EQ(afterCheck(9s), 50);
    credits.removeCredits("tries");
    // The 9s spent at the limit count towards the period, so one more second pays back the credit
    // just removed.
    EXPECT_EQ(afterCheck(1s), 50);

    credits.setCredits("tries", 70);
    EXPECT_EQ(afterCheck(1min), 70);
    EXPECT_EQ(trials.timeToFullTrials(), 0s);

    const auto* current = library.core().loader.require<BVTrialsManager::Factory>("bvkit.BVTrialsManager");
    current->create({.trialsCredit = "tries"}).update();
    // The current version cuts a surplus of 70 down to the limit, where the first one left it.
    EXPECT_EQ(credits.getCredits("tries"), 50);
}

}  // namespace
}  // namespace bvkit
