/// A database table of names and texts, the database backend's and the metadata's: open only while it is used, and
/// rebuilt from its readable rows when it turns out to be damaged, or not the store's own.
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
#include "bvkit/BVStorage/TableStore/LaunchRetries.hpp"
#include "bvkit/BVStorage/TableStore/TableRows.hpp"
#include "bvkit/BVStorage/TableStore/TableSchema.hpp"
#include "engine/core/Files.hpp"

namespace bvkit {

class BVCore;

class TextTable {
public:
    using Schema = TableSchema;

    TextTable(BVCore& core, Schema schema);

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
    /// Moves a pipe, device, folder or link to no file that stands where the database belongs out of the way, and
    /// clears one away where its journal belongs, reported: the database could never be saved to, or opening it would
    /// hang.
    void moveAsideIfNoFile(engine::Directory directory);

    /// The rows of the database as it stands, read without waiting for it or reporting anything. Nothing when it
    /// cannot be read so (it is locked, damaged, not the store's own, or its file is larger than `budget` bytes); none
    /// when it is missing.
    std::optional<RowTexts> peek(engine::Directory directory, std::size_t budget) const;
    /// Counts what this object has changed in its files, or may have: rows, kept copies, rebuilt or moved files.
    std::uint64_t changes() const { return changes_; }

    /// During the launch, a locked database is waited for out of `waits`, and not as briefly as later.
    void waitAtLaunch(LaunchRetries& waits) { launchRetries_ = &waits; }

    /// `wait` is called before the file is rebuilt: whatever else writes to it must end first.
    void beforeReplacing(std::function<void()> wait) { beforeReplacing_ = std::move(wait); }
    /// `then` is called whenever what held records is set aside: the database rebuilt, or moved out of its place, or a
    /// row kept as a copy since it does not decode.
    void whenSettingAside(std::function<void()> then) { settingAside_ = std::move(then); }

    const Schema& schema() const { return schema_; }
    const std::string& tableName() const;
    std::filesystem::path path(engine::Directory directory) const;
    /// The session's file calls, through which every connection to its files is opened.
    engine::FileCalls& calls() const;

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
    void tellSetAside() const;
    /// Syncs the folder of a rebuilt file; reports the first failure.
    bool syncRebuiltName(const std::filesystem::path& path);

    BVCore& core_;
    Schema schema_;
    BVDB db_;
    vestra::PersistentClass& class_;
    /// While set, a locked database is not waited for again, so that one long lock delays one frame at most.
    bool wasLocked_ = false;
    LaunchRetries* launchRetries_ = nullptr;
    /// The files whose tables have been found to be the store's own.
    std::set<std::filesystem::path> checked_;
    /// The rebuilt files whose folder could not be synced.
    std::set<std::filesystem::path> unsyncedRebuilds_;
    std::function<void()> beforeReplacing_;
    std::function<void()> settingAside_;
    /// The warning of the last rebuild, while rebuilds fail.
    std::string lastRepairFailure_;
    std::uint64_t changes_ = 0;
};

}  // namespace bvkit
