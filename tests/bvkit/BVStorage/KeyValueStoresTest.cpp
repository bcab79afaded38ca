/*
 * Tests the stores that keep values by key on top of the table store: settings with defaults, and
 * observable data that signals its changes. Values are written through one object and read back
 * through another, or straight from the table store, to tell what was saved from what is only in
 * memory. The fixture listens to data signals and notes them in order, so a test can compare both
 * the values and the moments at which they were announced.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "StorageRig.hpp"
#include "bvkit/BVStorage/BVAsyncData.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"

namespace bvkit {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The amounts include numbers beyond 64-bit integers, one that needs 17 digits, and whole numbers
// at and above 2^53, where a detour through another number type could change them.
TEST(BVSettingsFileTest, AmountsSurviveExactlyWhileTheProfileChanges) {
    const support::TemporaryDirectory data;
    const std::vector<double> amounts{1e300, 123456789012345678901234567890.0, 0.1 + 0.2, 0x1p53 + 2, 0x1p63, -7};
    // Launches alternate between simulator and phone over one folder. Each reads all earlier
    // amounts and adds its own; with six amounts the seventh launch only reads, so that the last
    // one is checked too.
    for (std::size_t launch = 0; launch <= amounts.size(); ++launch) {
        const bool phone = launch % 2 == 1;
        StorageRig rig({.profile = phone ? host::Profile::Phone : host::Profile::Simulator, .data = data.path()});
        BVTableToDisk store(rig.core());
        BVSettingsFile settings(rig.core(), store);
        for (std::size_t earlier = 0; earlier < launch; ++earlier) {
            EXPECT_EQ(settings.readNumber(std::to_string(earlier)), amounts[earlier]);
        }
        if (launch < amounts.size()) settings.write(std::to_string(launch), amounts[launch]);
        store.commit();
        // The database file appears with the first phone launch, number 1, and stays there during
        // later simulator launches.
        EXPECT_EQ(std::filesystem::exists(data.path() / "tables.db"), launch > 0);
        EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
    }
    EXPECT_TRUE(std::filesystem::exists(data.path() / "BVSettingsFile.json"));
}

class KeyValueStoresTest : public testing::Test {
protected:
    /// Notes "key=value" for each signal below `prefix`.
    Subscription overhear(Crumbs prefix) {
        // The listener writes to this fixture, so the subscription must end before the fixture
        // does; the tests hold it in a local variable.
        return rig.core().notification.registerListener(
            DataSignal{std::move(prefix)},
            [this](const Json& value, const std::string& key) { heard.push_back(key + "=" + value.dump()); });
    }
    std::vector<std::string> takeHeard() { return std::exchange(heard, {}); }

    StorageRig rig;
    BVTableToDisk store{rig.core()};
    std::vector<std::string> heard;
};

TEST_F(KeyValueStoresTest, SettingsPreferTheStoredValueThenTheGivenDefaultThenTheConfiguredOne) {
    BVSettingsFile settings(rig.core(), store, {{"volume", 3}});
    EXPECT_EQ(settings.readNumber("volume"), 3);
    EXPECT_EQ(settings.readNumber("volume", 5), 5);
    // A stored zero is a value and wins over the default 5. A stored text is no number, so
    // readNumber falls back to 5.
    settings.write("volume", 0);
    EXPECT_EQ(settings.readNumber("volume", 5), 0);
    settings.write("volume", "loud");
    EXPECT_EQ(settings.readNumber("volume", 5), 5);

    settings.write("muted", false);
    EXPECT_FALSE(settings.readBool("muted", true));
    // Writing null removes the entry: it reads as nullopt and is missing from the saved table.
    settings.write("muted", nullptr);
    EXPECT_EQ(settings.readBool("muted"), std::nullopt);
    EXPECT_EQ(store.read(BVSettingsFile::kFileName), (Json{{"volume", "loud"}}));
}

TEST_F(KeyValueStoresTest, DeferredSettingsGoOutAtSuspendAndExit) {
    BVSettingsFile settings(rig.core(), store);
    settings.write("taps", 1, Save::Deferred);
    // A deferred write stays in memory until the runtime suspends.
    EXPECT_EQ(store.read(BVSettingsFile::kFileName), std::nullopt);
    rig.runtime().suspend();
    EXPECT_EQ(BVSettingsFile(rig.core(), store).readNumber("taps"), 1);

    rig.runtime().resume();
    // Changes the value in place without a write(), and the exit still saves it.
    settings.get()["taps"] = 2;
    rig.runtime().exit();
    EXPECT_EQ(BVSettingsFile(rig.core(), store).readNumber("taps"), 2);
}

TEST_F(KeyValueStoresTest, AnObservableStoreAnnouncesChangesAndComesBackFromHibernation) {
    const Subscription listening = overhear({"kClocks"});
    BVAsyncData data(rig.core(), store, {.notificationsPrefix = {"kClocks"}});
    data.writeLocalData("a", 5);
    // 5.0 equals 5, so there is no second signal. Arrays are announced on each write, even when
    // equal.
    data.writeLocalData("a", 5.0);
    data.writeLocalData("b", Json::array());
    data.writeLocalData("b", Json::array());
    data.writeLocalData("b", nullptr);
    EXPECT_THAT(takeHeard(), ElementsAre("a=5", "b=[]", "b=[]", "b=null"));

    // Hibernating saves the data and then announces null for each key. Restoring announces the
    // nulls once more before the stored value of "a"; "b" was null and is not in the file.
    data.hibernateData();
    EXPECT_THAT(takeHeard(), ElementsAre("a=null", "b=null"));
    EXPECT_EQ(BVAsyncData::peekDataFile(store), (Json{{"a", 5}}));
    data.restoreLocalData();
    EXPECT_THAT(takeHeard(), ElementsAre("a=null", "b=null", "a=5"));
}

TEST_F(KeyValueStoresTest, StaticFieldsAreTheOnlyOnesAnnouncedButAllAreSaved) {
    const Subscription listening = overhear({"social", "friends", "count"});
    BVAsyncData data(rig.core(), store,
                     {.filename = "social.json",
                      .dataNotifications = {{"n", {"friends", "count"}}},
                      .notificationsPrefix = {"social"},
                      .shouldNotifyNils = false,
                      .staticFields = true});
    // The field "n" is announced under social, friends, count, the path mapped to it above.
    // Clearing sends no null because shouldNotifyNils is off, and it leaves the saved file as it
    // was.
    data.writeLocalData("n", 2);
    data.writeLocalDataAndSave("friends", true);
    data.clearLocalData();
    EXPECT_THAT(takeHeard(), ElementsAre("n=2"));
    EXPECT_EQ(BVAsyncData::peekDataFile(store, "friends", "social.json"), true);
}

TEST_F(KeyValueStoresTest, AListenerThatSavesDuringARestoreLosesNoEntry) {
    store.write({{"a", 1}, {"b", 2}}, kDefaultAsyncDataFile);
    BVAsyncData data(rig.core(), store);
    // The listener saves in the middle of the restore. If that save held only the entries restored
    // so far, "b" could vanish from the file.
    const Subscription listening =
        rig.core().notification.registerListener(DataSignal{{"a"}}, [&] { data.overwriteSavedData(); });
    data.restoreLocalData();
    EXPECT_EQ(BVAsyncData::peekDataFile(store, "b", kDefaultAsyncDataFile), 2);
}

}  // namespace
}  // namespace bvkit
