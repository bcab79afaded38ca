/// What the database backend and the metadata share: a database of names and texts that is open only while it is used,
/// and that is rebuilt from its readable rows when it turns out to be damaged.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVStorage/BVDB.hpp"
#include "engine/core/Files.hpp"

namespace bvkit {

class BVCore;
class TableRows;

/// How long a database of the table store that another connection holds is waited for.
inline constexpr std::chrono::milliseconds kTableBusyTimeout{250};
/// How long the reads of the launch wait for the store's databases in all, when another program holds them: they
/// decide whether the game starts from the saves, or afresh with nothing of what is played stored.
inline constexpr std::chrono::milliseconds kLaunchLockWait{2000};

/// The time that the launch's reads may still wait for a lock, shared by the store's databases.
class LaunchLockWaits {
public:
    explicit LaunchLockWaits(engine::FileCalls& calls) : calls_(calls) {}

    bool isLaunching() const { return launching_; }
    /// Waits a moment of the time that is left, and gives whether there was any.
    bool waitAMoment();
    /// What is left goes unused: later uses wait as briefly as a frame allows.
    void end() { launching_ = false; }

private:
    engine::FileCalls& calls_;
    std::chrono::milliseconds left_ = kLaunchLockWait;
    bool launching_ = true;
};

/// How a commit into the table store's databases is synced. FULL syncs the pages of SQLite's rollback journal before
/// its header counts them, so that a power cut in the middle of that sync never leaves a torn page to be played back
/// into the database; NORMAL syncs them together and leaves that to a checksum over a sample of each page's bytes. The
/// store commits with FULL; NORMAL is kept to measure what FULL costs.
enum class TableSync { Full, Normal };

/// The statements that set up a connection to a database of the table store, or to the one attached to it as `schema`.
std::vector<std::string> tableDatabaseSettings(std::string_view schema = {}, TableSync sync = TableSync::Full);

/// Rows by name, with their texts; no text for a row whose text is not stored as one, or is larger than a file may be.
using RowTexts = std::map<std::string, std::optional<std::string>>;

class BVTableToDiskCommon {
public:
    struct Schema {
        std::string className;
        std::string databaseName;
        std::string sql_create;
        std::string nameColumn;
        std::string textColumn;
        // How the error hits of a failed look-up and of a failed save begin.
        std::string findFailure;
        std::string saveFailure;
    };

    BVTableToDiskCommon(BVCore& core, Schema schema);

    /// Opens the database, runs `work`, which calls `find` and `save`, and closes it. Gives whether all of that
    /// succeeded; what did not is reported. After a repair `work` runs once more. A database whose tables turn out
    /// not to be the store's own, at its first use, is reported, kept as a copy and rebuilt with the rows it holds.
    bool use(engine::Directory directory, const std::function<void()>& work);

    /// The text that is stored under `name`. One larger than a file may be is reported instead, and kept aside by the
    /// next write.
    std::optional<std::string> find(std::string_view name);
    void save(std::string_view name, const std::string& text);
    /// Writes a record by the rules of `TableRows::write`.
    void write(std::string_view name, const std::string& text);
    /// Keeps `text` as the newest copy of the record `name`.
    void keep(std::string_view name, const std::string& text);

    /// Rebuilds the database if it turns out to be damaged, or to hold tables that are not the store's own. Gives
    /// whether it is sound now.
    bool repairIfDamaged(engine::Directory directory);
    /// Whether the database's name is durable as its last rebuild left it. A rebuild whose folder could not be synced
    /// is synced again here, and until that succeeds nothing may be stored in the rebuilt file: a power cut would give
    /// the name back to the damaged one.
    bool isNameDurable(engine::Directory directory);
    /// Moves a pipe, device, folder or link that stands where the database belongs out of the way, and clears one
    /// away where its journal belongs, reported: the database could never be saved to, or opening it would hang.
    void moveAsideIfNoFile(engine::Directory directory);

    /// The rows of the database as it stands, read without waiting for it or reporting anything. Nothing when it
    /// cannot be read so (it is locked, damaged, not the store's own, or its file is larger than `budget` bytes); none
    /// when it is missing.
    std::optional<RowTexts> peek(engine::Directory directory, std::size_t budget) const;
    /// Counts what this object has changed in its files, or may have: rows, kept copies, rebuilt or moved files.
    std::uint64_t changes() const { return changes_; }

    /// During the launch, a locked database is waited for out of `waits`, and not as briefly as later.
    void waitAtLaunch(LaunchLockWaits& waits) { launchWaits_ = &waits; }
    /// Whether its last use found it held by someone else.
    bool wasLocked() const { return wasLocked_; }

    /// `wait` is called before the file is rebuilt: whatever else writes to it must end first.
    void beforeReplacing(std::function<void()> wait) { beforeReplacing_ = std::move(wait); }

    const Schema& schema() const { return schema_; }
    const std::string& tableName() const;
    std::filesystem::path path(engine::Directory directory) const;

private:
    enum class Outcome { Done, Damaged, Failed };

    Outcome attempt(const std::filesystem::path& path, const std::function<void()>& work);
    void open_connection(const std::filesystem::path& path);
    void close_connection_with_log();
    vestra::InstancePtr findRow(std::string_view name);
    /// The rows of the open connection.
    TableRows rows();
    /// Reports a row that is larger than a record may be.
    bool isOversized(std::string_view name);
    /// Runs `step`; a failure is reported, behind `failure`, and thrown on.
    void reporting(const std::string& failure, const std::function<void()>& step);
    bool repair(const std::filesystem::path& path);
    /// Syncs the folder of a rebuilt file; reports the first failure.
    bool syncRebuiltName(const std::filesystem::path& path);

    BVCore& core_;
    Schema schema_;
    BVDB db_;
    vestra::PersistentClass& class_;
    /// While set, a locked database is not waited for again, so that one long lock delays one frame at most.
    bool wasLocked_ = false;
    LaunchLockWaits* launchWaits_ = nullptr;
    /// The files whose tables have been found to be the store's own.
    std::set<std::filesystem::path> checked_;
    /// The rebuilt files whose folder could not be synced.
    std::set<std::filesystem::path> unsyncedRebuilds_;
    std::function<void()> beforeReplacing_;
    std::uint64_t changes_ = 0;
};

}  // namespace bvkit
