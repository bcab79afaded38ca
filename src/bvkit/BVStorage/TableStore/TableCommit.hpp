/// The commit of a step's records, into files or into the database: a job that holds everything that it needs and
/// nothing of the session, so that it may run on a thread of its own while the frame goes on, and the one outcome that
/// either gives. Into the database it is one transaction over the records' database and the attached metadata that
/// names their backend, so that a kill leaves all of them or none.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bvkit/BVStorage/TableStore/TableDatabaseSettings.hpp"
#include "bvkit/BVStorage/TableStore/TableSchema.hpp"
#include "bvkit/BVStorage/TableStore/TableWrites.hpp"
#include "engine/core/Files.hpp"

namespace bvkit {

/// The file and table of a `TextTable`, as a commit opens them.
struct TextTableFile {
    std::filesystem::path path;
    TableSchema schema;
    std::string table;
    /// The session's file calls, which the commit's connections make every call through.
    engine::FileCalls* calls = nullptr;
};

/// Everything that a commit of records needs.
struct CommitJob {
    /// What the metadata records as the backend of every record.
    std::string modulePath;
    /// Each record's text, in the order of their writing.
    std::vector<std::pair<TableWrites::Key, std::string>> records;
    /// The metadata of each directory that the records go to.
    std::map<engine::Directory, TextTableFile> metadata;
    /// The database of each of those directories that holds the records, for a commit into the database.
    std::map<engine::Directory, TextTableFile> data;
    /// The files that hold the records, for a commit into files.
    const engine::Files* files = nullptr;
    TableSync sync = TableSync::Full;
};

struct CommitFailure {
    /// The error hit that tells of it.
    std::string hit;
    /// One of the databases is no sound one, or not the store's own: it is worth rebuilding.
    bool damaged = false;
};

/// What a commit gives back, whichever backend it stored the records through.
struct CommitOutcome {
    /// What went wrong, in its order.
    std::vector<CommitFailure> failures;
    /// The records that are not stored: none, or every one, since a step is stored whole or not at all.
    std::vector<TableWrites::Key> failed;
    /// The directories whose journal may still be there: it is completed before anything newer is stored beside it.
    std::set<engine::Directory> unfinished;
    /// Whether the database may have kept the rows that the stored records replaced as copies.
    bool mayKeepReplacedRows = false;
};

/// Stores every record of `job` as a row of its directory's database, or, when a failure is given, none of them.
CommitOutcome runTableCommit(const CommitJob& job);

/// Records `modulePath` as the backend of every one of `names` in the metadata, or, when it gives a failure, of none of
/// them: for records that are stored elsewhere, as files.
std::optional<CommitFailure> runMetadataCommit(const TextTableFile& metadata, const std::string& modulePath,
                                               const std::vector<std::string>& names, TableSync sync = TableSync::Full);

/// The directories that the records go to.
std::set<engine::Directory> directoriesOf(const TableWrites::Records& records);

}  // namespace bvkit
