#include "bvkit/BVStorage/TableStore/TableCommit.hpp"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVStorage/TableStore/TableRows.hpp"
#include "bvkit/ExternalLibraries/Sqlite.hpp"

namespace bvkit {
namespace {

constexpr auto kMetadataSchema = "metadata";

/// Found in the file's tables: they are not the store's own, and the file is rebuilt as a damaged one would be.
struct ForeignTables : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Opens the file with the settings that the table store's databases share, and creates its table.
void prepare(SqliteConnection& connection, const TextTableFile& store, TableSync sync) {
    connection.setBusyTimeout(kTableBusyTimeout);
    for (const std::string& setting : tableDatabaseSettings({}, sync)) {
        connection.execute(setting);
    }
    connection.execute(store.schema.sql_create);
    if (const auto foreign = foreignTables(connection, store.schema, store.table)) {
        throw ForeignTables(
            fmt::format("'{}' holds tables that are not the store's own ({})", store.path.string(), *foreign));
    }
}

std::string createFailure(const TextTableFile& store) {
    return fmt::format("{}: execute sql_create to '{}' failed", store.schema.className, store.path.string());
}

/// The rows of one directory's records, and where they go.
struct TableRowsCommit {
    const TextTableFile& data;
    const TextTableFile& metadata;
    const std::string& modulePath;
    /// Name and text, in the order of their writing.
    std::vector<std::pair<std::string, std::string>> rows;
    TableSync sync;
};

void storeRow(SqliteConnection& connection, const TableRowsCommit& commit, const std::string& name,
              const std::string& text, std::string& failure) {
    failure = fmt::format("{} '{}'", commit.data.schema.saveFailure, name);
    TableRows(connection, commit.data.schema, commit.data.table).write(name, text);
    failure = fmt::format("{} '{}'", commit.metadata.schema.saveFailure, name);
    TableRows(connection, commit.metadata.schema, commit.metadata.table, kMetadataSchema).put(name, commit.modulePath);
}

std::string quoted(const std::vector<std::string>& names) {
    std::vector<std::string> quoted;
    for (const std::string& name : names) {
        quoted.push_back(fmt::format("'{}'", name));
    }
    return fmt::format("{}", fmt::join(quoted, ", "));
}

std::string names(const TableRowsCommit& commit) {
    std::vector<std::string> names;
    for (const auto& row : commit.rows) {
        names.push_back(row.first);
    }
    return quoted(names);
}

template <typename Steps>
std::optional<CommitFailure> failureOf(std::string& failure, const Steps& steps) {
    try {
        steps();
        return std::nullopt;
    } catch (const SqliteError& error) {
        return CommitFailure{.hit = fmt::format("{}: {}", failure, error.what()), .damaged = error.isDamage()};
    } catch (const ForeignTables& error) {
        return CommitFailure{.hit = fmt::format("{}: {}", failure, error.what()), .damaged = true};
    } catch (const std::exception& error) {
        return CommitFailure{.hit = fmt::format("{}: {}", failure, error.what())};
    }
}

/// Stores every row of `commit`, or, when it gives a failure, none of them.
std::optional<CommitFailure> storeRows(const TableRowsCommit& commit) {
    std::string failure = createFailure(commit.metadata);
    return failureOf(failure, [&] {
        {
            SqliteConnection metadata(commit.metadata.path, commit.metadata.calls);
            prepare(metadata, commit.metadata, commit.sync);
        }
        failure = createFailure(commit.data);
        SqliteConnection connection(commit.data.path, commit.data.calls);
        prepare(connection, commit.data, commit.sync);
        // Outside WAL mode the commit of a transaction over attached databases is atomic for all of them.
        connection.execute(fmt::format("ATTACH DATABASE ? AS {}", kMetadataSchema), {commit.metadata.path.string()});
        for (const std::string& setting : tableDatabaseSettings(kMetadataSchema, commit.sync)) {
            connection.execute(setting);
        }
        connection.execute("BEGIN IMMEDIATE");
        for (const auto& [name, text] : commit.rows) {
            storeRow(connection, commit, name, text, failure);
        }
        failure = fmt::format("{} {}", commit.data.schema.saveFailure, names(commit));
        connection.execute("COMMIT");
    });
}

}  // namespace

std::set<engine::Directory> directoriesOf(const TableWrites::Records& records) {
    std::set<engine::Directory> directories;
    for (const auto& record : records) {
        directories.insert(record.first.second);
    }
    return directories;
}

// One transaction for each directory, each over its own two files.
CommitOutcome runTableCommit(const CommitJob& job) {
    CommitOutcome outcome{.mayKeepReplacedRows = true};
    for (const auto& [directory, data] : job.data) {
        TableRowsCommit commit{.data = data,
                               .metadata = job.metadata.at(directory),
                               .modulePath = job.modulePath,
                               .rows = {},
                               .sync = job.sync};
        for (const auto& [key, text] : job.records) {
            if (key.second == directory) commit.rows.emplace_back(key.first, text);
        }
        if (auto failure = storeRows(commit)) outcome.failures.push_back(std::move(*failure));
    }
    if (outcome.failures.empty()) return outcome;
    for (const auto& record : job.records) {
        outcome.failed.push_back(record.first);
    }
    return outcome;
}

std::optional<CommitFailure> runMetadataCommit(const TextTableFile& metadata, const std::string& modulePath,
                                               const std::vector<std::string>& names, TableSync sync) {
    std::string failure = createFailure(metadata);
    return failureOf(failure, [&] {
        SqliteConnection connection(metadata.path, metadata.calls);
        prepare(connection, metadata, sync);
        failure = fmt::format("{} {}", metadata.schema.saveFailure, quoted(names));
        TableRows rows(connection, metadata.schema, metadata.table);
        connection.execute("BEGIN IMMEDIATE");
        // What names its backend already is left as it is: a commit of nothing new syncs nothing.
        bool changed = false;
        for (const std::string& name : names) {
            if (rows.text(name) == modulePath) continue;
            rows.put(name, modulePath);
            changed = true;
        }
        connection.execute(changed ? "COMMIT" : "ROLLBACK");
    });
}

}  // namespace bvkit
