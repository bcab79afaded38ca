// On the phone the commit runs on a thread of its own, and for as long as it syncs it holds the databases so that no
// other connection may read them. A read beside it that neither the session nor what the databases held before the
// commit can answer waits for the commit rather than meet that lock: met, the record would be unread and the player
// locked out of it for the session.
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../StorageRig.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "engine/core/Background.hpp"
#include "support/DiskFaults.hpp"
#include "support/FaultyCalls.hpp"

namespace bvkit {
namespace {

using engine::Json;
using testing::IsEmpty;

// A save that has grown past what is read whole before a commit: a large record beside the player's own.
TEST(ReadBesideACommit, ARecordThatTheSnapshotCannotTellIsReadOnceTheCommitThatLocksItsDatabaseIsDone) {
    // At its syncs the commit holds both databases exclusively. Held for far longer than a read waits for a lock.
    support::HeldSyncs calls;
    StorageRig rig({.profile = host::Profile::Phone, .fileCalls = &calls});
    const Json credits = {{"diamonds", 100}};
    {
        BVTableToDisk store(rig.core());
        store.write({{"frames", std::string(std::size_t{5} << 20, 'x')}}, "replay");
        store.write(credits, "credits");
        store.write({{"units", 0}}, "party");
    }
    BVTableToDisk store(rig.core());
    EXPECT_EQ(store.read("party"), Json({{"units", 0}}));
    rig.step();
    calls.hold();
    store.write({{"units", 1}}, "party");
    rig.step();
    ASSERT_TRUE(calls.awaitSync());
    // Neither read nor stored in this session, and in the directory that the commit holds.
    EXPECT_EQ(store.read("credits"), credits);
    EXPECT_FALSE(store.hasUnreadRecords());
    calls.release();
    rig.runtime().background().awaitIdle();
    rig.step();
    EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
    EXPECT_EQ(BVTableToDisk(rig.core()).read("party"), Json({{"units", 1}}));
}

// A record that the session found absent is absent still while a commit holds the databases: its read does not wait.
TEST(ReadBesideACommit, ARecordFoundAbsentIsAnsweredWithoutWaitingForTheCommit) {
    support::HeldSyncs calls;
    StorageRig rig({.profile = host::Profile::Phone, .fileCalls = &calls});
    {
        BVTableToDisk store(rig.core());
        store.write({{"frames", std::string(std::size_t{5} << 20, 'x')}}, "replay");
    }
    BVTableToDisk store(rig.core());
    EXPECT_EQ(store.read("promo"), std::nullopt);
    rig.step();
    calls.hold();
    store.write({{"units", 1}}, "party");
    rig.step();
    ASSERT_TRUE(calls.awaitSync());
    EXPECT_EQ(store.read("promo"), std::nullopt);
    EXPECT_EQ(calls.outwaited(), 0) << "the read waited for the commit";
    calls.release();
    rig.runtime().background().awaitIdle();
    rig.step();
}

// A record that could not be read at the launch and then turns out to be absent is written like any other from then
// on: its later writes neither look at the disk again nor wait for a commit that holds it.
TEST(ReadBesideACommit, ARecordFoundAbsentAfterItCouldNotBeReadIsWrittenWithoutWaitingForTheCommit) {
    support::HeldSyncs syncs;
    std::atomic<bool> unreadable = true;
    support::FaultyCalls calls(
        [&](support::FileCall call, const std::filesystem::path& path) {
            const bool promo = path.filename() == "promo";
            return unreadable && promo && (call == support::FileCall::Open || call == support::FileCall::Status) ? EIO
                                                                                                                 : 0;
        },
        syncs);
    StorageRig rig({.profile = host::Profile::Simulator, .fileCalls = &calls});
    BVTableToDisk store(rig.core());
    EXPECT_EQ(store.read("promo"), std::nullopt);
    EXPECT_TRUE(store.hasUnreadRecords());
    rig.step();
    unreadable = false;
    store.write({{"shown", 1}}, "promo");
    rig.step();
    rig.runtime().background().awaitIdle();
    rig.step();
    syncs.hold();
    store.write({{"units", 1}}, "party");
    rig.step();
    ASSERT_TRUE(syncs.awaitSync());
    store.write({{"shown", 2}}, "promo");
    EXPECT_EQ(syncs.outwaited(), 0) << "the write waited for the commit";
    EXPECT_FALSE(store.hasUnreadRecords());
    syncs.release();
    store.commit();
    EXPECT_EQ(BVTableToDisk(rig.core()).read("promo"), Json({{"shown", 2}}));
}

}  // namespace
}  // namespace bvkit
