// On the phone the commit runs on a thread of its own, and for as long as it syncs it holds the databases so that no
// other connection may read them. A read beside it that neither the session nor what the databases held before the
// commit can answer waits for the commit rather than meet that lock: met, the record would be unread and the player
// locked out of it for the session.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StorageRig.hpp"
#include "bvkit/BVStorage/BVTableToDisk.hpp"
#include "engine/core/Background.hpp"
#include "support/SqliteFileCalls.hpp"

namespace bvkit {
namespace {

using engine::Json;
using testing::IsEmpty;

/// The system's file calls, with SQLite's sync of the data database's journal held, once armed, until the test lets it
/// go or, should the test itself be waiting for the commit, for far longer than a read waits for a lock. At that sync
/// the commit holds the data database exclusively.
class HeldJournalSync final : public engine::FileCalls {
public:
    static constexpr auto kJournal = "tables.db-journal";
    /// Eight times the busy timeout of a read.
    static constexpr std::chrono::seconds kLongestHold{2};

    void arm() { armed_ = true; }
    void letGo() {
        const std::scoped_lock lock(mutex_);
        letGo_ = true;
        changed_.notify_all();
    }
    /// Blocks until the commit is held.
    bool awaitHeld() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [this] { return held_; });
    }

    int open(const std::filesystem::path& path, int flags, mode_t mode) override {
        const int descriptor = engine::FileCalls::open(path, flags, mode);
        if (descriptor >= 0 && path.filename() == kJournal) {
            const std::scoped_lock lock(mutex_);
            journal_ = descriptor;
        }
        return descriptor;
    }
    int syncData(int descriptor) override {
        std::unique_lock lock(mutex_);
        if (armed_ && !held_ && descriptor == journal_) {
            held_ = true;
            changed_.notify_all();
            changed_.wait_for(lock, kLongestHold, [this] { return letGo_; });
        }
        lock.unlock();
        return engine::FileCalls::syncData(descriptor);
    }
    void waitForLock(std::chrono::milliseconds /*time*/) override {}

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int journal_ = -1;
    bool armed_ = false;
    bool held_ = false;
    bool letGo_ = false;
};

// A save that has grown past what is read whole before a commit: a large record beside the player's own.
TEST(ReadBesideACommit, ARecordThatTheSnapshotCannotTellIsReadOnceTheCommitThatLocksItsDatabaseIsDone) {
    HeldJournalSync calls;
    const support::SqliteFileCalls databases(calls);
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
    calls.arm();
    store.write({{"units", 1}}, "party");
    rig.step();
    ASSERT_TRUE(calls.awaitHeld());
    // Neither read nor stored in this session, and in the directory that the commit holds.
    EXPECT_EQ(store.read("credits"), credits);
    EXPECT_FALSE(store.isLockedOut());
    calls.letGo();
    rig.runtime().background().awaitIdle();
    rig.step();
    EXPECT_THAT(rig.takeErrorHits(), IsEmpty());
    EXPECT_EQ(BVTableToDisk(rig.core()).read("party"), Json({{"units", 1}}));
}

}  // namespace
}  // namespace bvkit
