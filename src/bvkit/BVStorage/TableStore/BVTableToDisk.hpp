/// The table store: named JSON records that outlive the process. It writes through one backend, chosen by platform, and
/// reads each record through the backend that wrote it last. The writes of one step are stored together at its end.
/// Failures become error hits and yield nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "bvkit/BVStorage/TableStore/TableBackend.hpp"
#include "bvkit/BVStorage/TableStore/TableWrites.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Listeners.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/core/Time.hpp"

namespace bvkit {

class BVCore;
class BVTableToDB;
class TextTable;
class BVTableToFile;
class Journals;
struct CommitJob;
class LaunchRetries;

struct BVTableToDiskConfig {
    /// By default the file backend on the simulator and the database backend on devices.
    std::optional<std::string> primary;
    std::vector<std::string> fallback{std::string(kTableToFilePath)};
};

class BVTableToDisk {
public:
    /// A record's file name and directory.
    using RecordKey = TableWrites::Key;

    explicit BVTableToDisk(BVCore& core, BVTableToDiskConfig config = {});
    /// Stores what is still unsaved.
    ~BVTableToDisk();

    /// An object or an array, or nothing; what this step or an unfinished commit wrote counts. With `fallback`, an
    /// absent record is first copied from that one.
    std::optional<engine::Json> read(std::string_view filename = kDefaultTableName,
                                     engine::Directory directory = engine::Directory::Documents,
                                     const std::optional<DefaultRecord>& fallback = std::nullopt);

    /// The stored object; an empty one when there is none or it is an array.
    engine::Json readObject(std::string_view filename, engine::Directory directory = engine::Directory::Documents);

    /// Sends `report` for a record that was read but holds what its reader cannot use, and keeps a copy of the record
    /// as it was read, beside the copies of its earlier damage, since the next write goes over it.
    void reportDamage(std::string_view filename, std::string_view report,
                      engine::Directory directory = engine::Directory::Documents);

    /// Stores an object or array at the end of the step, whole or not at all, together with the step's other writes,
    /// which are all of one directory: a write into another throws.
    /// A record that was out of reach when it was read (its database was locked, say) is not overwritten until it has
    /// been read, since the caller has started from nothing: the write is held, and stored only if the record turns
    /// out to be absent from every place that a read looks in, at a later write of it or when the application leaves.
    void write(const engine::Json& data, std::string_view filename = kDefaultTableName,
               engine::Directory directory = engine::Directory::Documents);

    /// Stores what has been written so far, and waits until it is stored.
    void commit();

    /// Calls `then` once everything written so far is on the disk: at the end of the first step after its commit is
    /// done, which no step waits for, or when the application leaves; never inside this call. What must not be given
    /// away before its record is safe (a purchase finished at the store, say) waits for this. If the records never
    /// reach the disk, `then` is never called: nor when the step that it was asked in is given up, because a record
    /// that the step wrote unread has been read afresh; asked in a later step, it waits for the rest alone.
    void whenStored(engine::Callback then);

    /// Whether a record could not be read, and may be on the disk all the same: another program holds the saves'
    /// database, say, or the disk fails to read it. The game plays on without it, and what it writes of that record is
    /// not stored in this session. At the launch such a read is tried again for `kLaunchRetryTime` in all.
    bool hasUnreadRecords() const;

    /// How long a write may wait for the disk, with nothing stored between, before the player is told: a moment's
    /// trouble goes by untold, and a folder that stays shut is told within a few seconds of play.
    static constexpr engine::Milliseconds kFailingSpell{3000};
    /// Calls `listener` at the end of a step once the oldest write not yet stored has waited for `kFailingSpell`,
    /// however its commits go (failed, put off behind a journal, never begun, or running still, held up in a sync
    /// that hangs): once for each spell, which ends with a commit that stores all that it was given. Writes held for a
    /// record that could not be read do not count; `hasUnreadRecords` tells of them. The writes are kept and tried
    /// again all the while.
    engine::Subscription whenSavesKeepFailing(engine::Callback listener);
    /// What has been written so far is told of without waiting for `kFailingSpell`: at the end of the first step after
    /// the one that asked in which it is still not stored and no commit runs. For what a player who leaves at once
    /// would lose untold (a time travel, say).
    void tellAtOnceIfNotStored();

    /// Calls `listener` at the end of the first step, once it listens, after the store set aside what held the
    /// player's records: a damaged database rebuilt from what could be read of it, a folder or pipe moved out of a
    /// record's place, a record or journal that does not decode kept as a copy. Once in a session: what was set aside
    /// is kept beside the saves, and the game goes on from what could be read.
    engine::Subscription whenSavesSetAside(engine::Callback listener);

private:
    struct Commits;
    struct Snapshot;
    /// A record as a backend gave it.
    struct Found {
        std::string backend;
        std::string text;
    };

    /// The backend that the metadata names for a record.
    struct Writer {
        std::optional<std::string> path;
        /// False when the metadata could not be read: it may name any backend.
        bool known = true;

        bool mayBe(const std::string& backend) const { return !known || path == backend; }
    };
    /// A backend that a record's last read could not reach.
    struct Unreachable {
        std::string backend;
        /// Whether the metadata names it, or may: then it may hold the newest record.
        bool named = false;
    };
    /// The session has neither read the record from the disk nor stored it.
    struct NotKnown {};
    /// The record was absent when the session last looked.
    struct Absent {};
    /// What the session last read of a record from the disk, or stored there.
    using OnDisk = std::variant<NotKnown, Absent, Found>;
    /// What the session knows of a record.
    struct Knowledge {
        OnDisk last;
        /// The record as its reader was given it, until its damage is reported: `reportDamage` keeps it as a copy.
        std::optional<Found> asRead;
        /// A backend that its last read could not reach: it is unread, and not written over.
        std::optional<Unreachable> unreachable;
    };

    /// Null when no backend has that module path.
    TableBackend* backend(const std::string& path);
    Writer lastWriter(const RecordKey& key);
    std::vector<std::string> placesToLook(const std::optional<std::string>& writer, engine::Directory directory);
    std::optional<engine::Json> find(const RecordKey& key);
    /// What the disk holds, or held when `before` was taken: its databases are not asked then.
    std::optional<engine::Json> lookUp(const RecordKey& key, const Snapshot* before = nullptr);
    /// The snapshot of the record's directory, if it tells for certain what a look-up would find of the record.
    const Snapshot* snapshotTelling(const RecordKey& key);
    /// Reads the databases of `directory` as they are before a commit into them, unless nothing has changed them
    /// since the last time.
    void takeSnapshot(engine::Directory directory);
    std::uint64_t changesOfDatabases() const;
    /// What the session last knew of the record, as its reader is given it.
    std::optional<engine::Json> recall(Knowledge& record);
    /// The look-up of `lookUp`, once.
    std::optional<engine::Json> lookUpOnce(const RecordKey& key, const Snapshot* before);
    bool wouldBuryUnreadRecord(const RecordKey& key);

    /// At a step's end the database's writes go to another thread, so that a slow disk holds up no frame.
    void settle(bool leaving);
    void startCommit(bool leaving);
    /// The commit of a step's records through the primary backend, into files or into the database: either ends in
    /// `finishCommit`.
    CommitJob commitJob(const TableWrites::Records& records);
    /// What the end of a commit means for the writes that it failed to store.
    enum class CommitEnd {
        /// No commit has ended: none was running, or it is running still.
        NoneEnded,
        /// It stored every record that it was given.
        Stored,
        /// What it failed on is not mended yet: its records wait for the next write, or for the leaving.
        Failed,
        /// It failed on a damaged database that has been rebuilt since: trying them again at once is worth it.
        WorthRetrying,
    };
    /// Ends the running commit once it is done, or with `wait` waits for that: sends its hits, records what it
    /// stored, rebuilds the databases that it found damaged, and gives back what it failed to store.
    CommitEnd finishCommit(bool wait);
    /// Waits for the running commit and ends it, so that the disk is read, or changed, as the commit leaves it.
    void awaitCommit();
    /// Lets the held writes go whose records turn out to be absent.
    void releaseHeldWrites();
    /// Calls back those who waited for what has reached the disk.
    void announceStored();
    /// Tells of the spell of unstored writes that `whenSavesKeepFailing` tells of, once it has lasted.
    void tellIfSavesKeepFailing();
    void tellIfSavesWereSetAside();
    /// Completes the journal that a killed game left, and swaps back databases that were swapped, once for each
    /// directory. Gives whether the journal is complete; one that cannot be read is reported and kept aside.
    bool recover(engine::Directory directory);
    /// Whether the directory's records may be read: its journal, if there is one, is complete. Read around it, they
    /// would be what the journal's step replaces, and be written over it. During the launch it is tried again for as
    /// long as the launch's retries last.
    bool isReadable(engine::Directory directory);
    void putBackSwappedDatabases(engine::Directory directory);
    void writeNow(const RecordKey& key, const engine::Json& data, TableBackend& through);

    BVCore& core_;
    std::string primary_;
    std::vector<std::string> fallbacks_;
    std::unique_ptr<LaunchRetries> launchRetries_;
    std::unique_ptr<BVTableToDB> database_;
    std::unique_ptr<BVTableToFile> files_;
    std::unique_ptr<TextTable> metadata_;
    std::unique_ptr<Journals> journals_;
    /// Each record that the session has read or stored; what the databases of each directory held before a commit
    /// into them is in `commits_`.
    std::map<RecordKey, Knowledge> records_;
    TableWrites writes_;
    /// The directory of this step's writes.
    std::optional<engine::Directory> stepDirectory_;
    std::unique_ptr<Commits> commits_;
    /// When a commit last stored what it was given; and whether the spell of unstored writes since was told.
    std::optional<engine::Milliseconds> lastStored_;
    bool failingTold_ = false;
    /// What `tellAtOnceIfNotStored` asked for: the time of the writes, and whether the step that asked has ended.
    struct AtOnce {
        engine::Milliseconds since;
        bool stepEnded = false;
    };
    std::optional<AtOnce> atOnce_;
    engine::Listeners<void()> savesKeepFailing_;
    /// Whether something was set aside in this session, and whether that was told.
    bool setAside_ = false;
    bool setAsideTold_ = false;
    engine::Listeners<void()> savesSetAside_;
    engine::Subscription stepEnd_;
};

}  // namespace bvkit
