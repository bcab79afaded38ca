/// One transaction that stores records as rows of the database backend together with the metadata that names their
/// backend, so that a kill leaves all of them or none. It needs nothing but the two files, so it may run on a thread of
/// its own while the frame goes on.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bvkit/BVStorage/BVTableToDiskCommon.hpp"

namespace bvkit {

struct TableCommit {
    /// A database of names and texts.
    struct Store {
        std::filesystem::path path;
        BVTableToDiskCommon::Schema schema;
        std::string table;
    };

    Store data;
    Store metadata;
    /// What the metadata records as the backend of every row.
    std::string modulePath;
    /// Name and text, in the order of their writing.
    std::vector<std::pair<std::string, std::string>> rows;
    TableSync sync = TableSync::Full;
};

struct TableCommitFailure {
    /// The error hit that tells of it.
    std::string hit;
    /// One of the files is no sound database.
    bool damaged = false;
};

/// Stores every row of `commit`, or, when it gives a failure, none of them.
std::optional<TableCommitFailure> runTableCommit(const TableCommit& commit);

/// Records `modulePath` as the backend of every one of `names` in the metadata, or, when it gives a failure, of none of
/// them: for records that are stored elsewhere, as files.
std::optional<TableCommitFailure> runMetadataCommit(const TableCommit::Store& metadata, const std::string& modulePath,
                                                    const std::vector<std::string>& names,
                                                    TableSync sync = TableSync::Full);

}  // namespace bvkit
