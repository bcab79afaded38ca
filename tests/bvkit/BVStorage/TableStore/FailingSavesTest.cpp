#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "../StorageRig.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDB.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "engine/core/Files.hpp"
#include "support/FaultyCalls.hpp"

namespace bvkit {
namespace {

using engine::Json;
using host::Profile;
using namespace std::chrono_literals;

/// The table store on a disk of the test's, and a player who saves as they play; with how often they were told that
/// their progress is not saved.
struct SavingPlayer {
    SavingPlayer(Profile profile, support::FaultyCalls& calls)
        : rig({.profile = profile, .fileCalls = &calls, .threadless = true}),
          store(std::in_place, rig.core()),
          telling(store->whenSavesKeepFailing([this] { ++told; })) {}

    /// A save in every step, as a player who keeps buying makes; or with `once`, in the first step alone.
    void play(engine::Milliseconds time, bool once = false) {
        for (int step = 0; step < host::HeadlessHost::stepsIn(time); ++step) {
            if (!once || step == 0) store->write({{"count", ++count}}, "progress");
            rig.step();
        }
    }
    std::optional<Json> stored() { return BVTableToDisk(rig.core()).read("progress"); }

    StorageRig rig;
    std::optional<BVTableToDisk> store;
    int told = 0;
    int count = 0;
    engine::Subscription telling;
};

// The data folder is shut to the game while it plays, as it is to a user without root once it is made read-only, and
// opened again later; then shut once more.
TEST(FailingSaves, SavesThatKeepFailingAreToldOnceForEachSpellAndStoredOnceTheyCanBe) {
    for (const Profile profile : {Profile::Phone, Profile::Simulator}) {
        SCOPED_TRACE(profile == Profile::Phone ? "phone" : "simulator");
        support::ReadOnly readOnly;
        support::FaultyCalls calls(readOnly.rule());
        SavingPlayer player(profile, calls);
        player.play(1s);
        readOnly.shut = true;
        player.play(BVTableToDisk::kFailingSpell - 100ms);
        EXPECT_EQ(player.told, 0);
        const int refusedBefore = readOnly.refused;
        player.play(200ms);
        EXPECT_EQ(player.told, 1);
        player.play(10s);
        EXPECT_EQ(player.told, 1);
        EXPECT_GT(readOnly.refused, refusedBefore) << "saving goes on being tried";

        readOnly.shut = false;
        player.play(1s);
        // The last step's commit is done by the end of the next.
        player.rig.step();
        EXPECT_EQ(player.stored(), Json({{"count", player.count}}));
        readOnly.shut = true;
        player.play(BVTableToDisk::kFailingSpell + 100ms);
        EXPECT_EQ(player.told, 2) << "a new spell is told again";
        readOnly.shut = false;
        player.play(100ms);
        player.store.reset();
        EXPECT_EQ(player.stored(), Json({{"count", player.count}}));
    }
}

// Once the player has been told, saves that are stored although a call on the way failed (here the first sync of each
// staged file, which is written again) are saves that go on: the next spell of failing saves is told again.
TEST(FailingSaves, SavesStoredPastAFailedCallEndTheSpellThatWasTold) {
    support::ReadOnly readOnly;
    const support::FaultyCalls::Rule shutRule = readOnly.rule();
    std::atomic<bool> flaky = false;
    std::atomic<int> syncs = 0;
    support::FaultyCalls calls([&](support::FileCall call, const std::filesystem::path& path) {
        if (const int error = shutRule(call, path)) return error;
        const bool staged = path.filename() == "progress-new";
        return flaky && staged && call == support::FileCall::SyncData && syncs++ % 2 == 0 ? EIO : 0;
    });
    SavingPlayer player(Profile::Simulator, calls);
    player.play(1s);
    readOnly.shut = true;
    player.play(BVTableToDisk::kFailingSpell + 100ms);
    ASSERT_EQ(player.told, 1);

    readOnly.shut = false;
    flaky = true;
    player.play(1s);
    player.rig.step();
    EXPECT_GT(syncs, 2) << "the saves met the failing syncs";
    EXPECT_EQ(player.stored(), Json({{"count", player.count}}));
    EXPECT_EQ(player.told, 1) << "nothing is told while the saves are stored";
    readOnly.shut = true;
    player.play(BVTableToDisk::kFailingSpell + 100ms);
    EXPECT_EQ(player.told, 2) << "a new spell is told again";
}

/// A disk that fails some calls of the saves while `failing` is set.
struct StoppedSaves {
    const char* what;
    host::Profile profile;
    /// Whether the player goes on saving in every step, or saves once and then nothing for a while.
    bool savesInEveryStep;
    std::function<bool(support::FileCall call, const std::string& file)> fails;
};

// However the saves stop (a commit that fails, one put off behind a journal that cannot be completed, or none begun
// after one failure), the player is told once the oldest write not yet stored has waited for the spell.
TEST(FailingSaves, SavesThatStopAreToldOnceTheOldestUnstoredWriteHasWaitedTheSpell) {
    using support::FileCall;
    const StoppedSaves cases[] = {
        {"the renames of the record into its place", host::Profile::Simulator, true,
         [](FileCall call, const std::string& file) { return call == FileCall::Rename && file == "progress"; }},
        {"the opens of the folder, for one save", host::Profile::Simulator, false,
         [](FileCall call, const std::string&) { return call == FileCall::OpenToWrite; }},
        {"the opens of the folder, for one save", host::Profile::Phone, false,
         [](FileCall call, const std::string&) { return call == FileCall::OpenToWrite; }},
    };
    for (const StoppedSaves& stopped : cases) {
        SCOPED_TRACE(fmt::format("{} fail on the {}", stopped.what,
                                 stopped.profile == host::Profile::Phone ? "phone" : "simulator"));
        std::atomic<bool> failing = false;
        support::FaultyCalls calls([&](support::FileCall call, const std::filesystem::path& path) {
            return failing && stopped.fails(call, path.filename().string()) ? EACCES : 0;
        });
        SavingPlayer player(stopped.profile, calls);
        const bool once = !stopped.savesInEveryStep;
        player.play(1s, once);
        failing = true;
        player.play(BVTableToDisk::kFailingSpell - 100ms, once);
        EXPECT_EQ(player.told, 0);
        player.play(200ms, once);
        EXPECT_EQ(player.told, 1);
        player.play(10s, once);
        EXPECT_EQ(player.told, 1);
        failing = false;
        player.play(1s, once);
        player.store.reset();
        EXPECT_EQ(player.stored(), Json({{"count", player.count}}));
    }
}

// The game quits right after its database turned out damaged: the commit at the leaving rebuilds it and stores the
// session's last writes in it, since nothing comes after to try them again.
TEST(FailingSaves, WritesThatMeetADamagedDatabaseAtTheLeavingAreStoredInItsRebuild) {
    StorageRig rig({.profile = host::Profile::Phone});
    const std::filesystem::path database =
        rig.core().runtime.files().path(BVTableToDB::kDatabaseName, engine::Directory::Documents);
    {
        BVTableToDisk store(rig.core());
        store.write({{"gem", 10}}, "credits");
        store.commit();
        engine::replaceFile(database, std::string(4096, 'x'));
        store.write({{"gem", 20}}, "credits");
    }
    EXPECT_EQ(BVTableToDisk(rig.core()).read("credits"), Json({{"gem", 20}}));
}

}  // namespace
}  // namespace bvkit
