// On the phone the commit runs on a thread of its own, and for as long as it syncs it holds the databases so that no
// other connection may read them. A read beside it that neither the session nor what the databases held before the
// commit can answer waits for the commit rather than meet that lock: met, the record would be unread and the player
// locked out of it for the session.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../StorageRig.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "engine/core/Background.hpp"
#include "support/DiskFaults.hpp"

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
    EXPECT_FALSE(store.isLockedOut());
    calls.release();
    rig.runtime().background().awaitIdle();
    rig.step();
    EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
    EXPECT_EQ(BVTableToDisk(rig.core()).read("party"), Json({{"units", 1}}));
}

}  // namespace
}  // namespace bvkit
