/*
 * Checks how a start of the app reports installs and updates, and how it brings stored data up to
 * the configured version. `launch` builds a fresh `BVVersion` over the rig's lasting settings and
 * tables, so repeated calls in one test act as successive starts. Steps made by `step` log their
 * names, and `storedVersion` reads back the number that a run left behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../BVAnalytics/AnalyticsRig.hpp"
#include "bvkit/BVStorage/BVBuildSettingsInfo.hpp"
#include "bvkit/BVVersion/BVVersion.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;

class BVVersionTest : public testing::Test, public AnalyticsRig {
protected:
    bool launch(std::optional<std::string> buildVersion, BVVersionConfig config = {}) {
        return BVVersion(core, {settings, tables}, start(), {.version = std::move(buildVersion)}, std::move(config))
            .init();
    }
    DataStep step(std::string name, bool succeeds = true) {
        return [this, name, succeeds](const StoredData&) {
            steps.push_back(name);
            return succeeds;
        };
    }
    double storedVersion() { return tables.readObject(BVSettingsFile::kFileName)[kBVVersionNumber]; }

    std::vector<std::string> steps;
};

TEST_F(BVVersionTest, ReportsTheInstallAndEachNewBuildOnce) {
    EXPECT_FALSE(launch("1.0"));
    EXPECT_TRUE(launch("1.0"));
    launch("1.1");
    // Even with the logged version nulled and no build version given, the start counts as an
    // update, labelled "Unknown", and not as a second install.
    settings.write("kLoggedVersion", nullptr);
    launch(std::nullopt);
    EXPECT_THAT(hits(), ElementsAre("BV-General|Install|1.0", "BV-General|Update|1.1", "BV-General|Update|Unknown"));
}

TEST_F(BVVersionTest, AFreshInstallationIsSetUpInsteadOfMigrated) {
    core.loader.provide<DataStepModule>("Setup", {{"init", step("named")}});
    // A fresh start runs the setup steps, skips the fixtures and stores version 2 at once. The
    // named step "none" is absent from the module and is passed over without an error.
    launch("1.0", {.version = 2,
                   .fixtures = {{2, step("fixture")}},
                   .initialSetup = {step("plain"), NamedDataStep{"Setup", "init"}, NamedDataStep{"Setup", "none"}}});
    EXPECT_THAT(steps, ElementsAre("plain", "named"));
    EXPECT_EQ(storedVersion(), 2);
}

TEST_F(BVVersionTest, AFailedMigrationGoesOnFromTheVersionItReached) {
    launch("1.0");
    // The first launch left version 1, so fixture 1 is not run. Fixture 2 runs, 3 has none and is
    // counted as done, 4 fails; the number stays at 3 and 5 is not tried.
    launch("1.0", {.version = 5, .fixtures = {{1, step("1")}, {2, step("2")}, {4, step("4", false)}, {5, step("5")}}});
    EXPECT_EQ(storedVersion(), 3);
    EXPECT_EQ(host.logged("failed when running fixture #4! (current version: 3)"), 1);

    core.loader.provide<DataStepModule>("Fixtures", {{"load", step("4 again")}});
    launch("1.0", {.version = 5, .fixtures = {{4, NamedDataStep{"Fixtures", "load"}}, {5, step("5")}}});
    EXPECT_THAT(steps, ElementsAre("2", "4", "4 again", "5"));

    // A configured version below the stored one is logged and leaves the stored 5 alone.
    launch("1.0", {.version = 4});
    EXPECT_EQ(storedVersion(), 5);
    EXPECT_EQ(host.logged("update version is older that current version!"), 1);
    EXPECT_THAT(
        [&] {
            // Unlike a missing setup step, a missing fixture method throws.
            launch("1.0", {.version = 6, .fixtures = {{6, NamedDataStep{"Fixtures", "gone"}}}});
        },
        testing::ThrowsMessage<engine::Error>("ERROR : BVVersion : loadFixture - load method gone not found!"));
}

TEST_F(BVVersionTest, ADamagedVersionNumberNeitherHangsNorOverflows) {
    // Adding 1 to a double of this size does not change it, so counting up from -1e300 would never
    // end, and 1e300 does not fit an integer type. The low value is lifted to 1 and the high one
    // is kept.
    for (const double damaged : {-1e300, 1e300}) {
        settings.write(kBVVersionNumber, damaged);
        launch("1.0");
        EXPECT_EQ(storedVersion(), std::max(damaged, 1.0));
    }
}

}  // namespace
}  // namespace bvkit
