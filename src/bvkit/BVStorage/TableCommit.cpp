/*
 * Writes a batch of rows and the backend names that belong to them in one transaction over two
 * database files. Both files get their settings and table first; then the metadata file is
 * attached to the data connection, and each row is read, compared and written before its metadata.
 * The text in `failure` is set ahead of each stage, so that whatever is thrown is reported with
 * the stage it came from. An exception skips the COMMIT, and SQLite drops the open transaction
 * when the connection closes.
 */
#include "bvkit/BVStorage/TableCommit.hpp"

#include <tuple>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVStorage/TableBackend.hpp"
#include "bvkit/ExternalLibraries/Sqlite.hpp"

namespace bvkit {
namespace {

constexpr auto kMetadataSchema = "metadata";

/// Opens the file with the settings that the table store's databases share, and creates its table.
void prepare(SqliteConnection& connection, const TableCommit::Store& store) {
    // Set before the first statement, so that a lock held elsewhere is already waited for while
    // the table is created.
    connection.setBusyTimeout(kTableBusyTimeout);
    for (const std::string& setting : tableDatabaseSettings()) {
        connection.execute(setting);
    }
    connection.execute(store.schema.sql_create);
}

std::string createFailure(const TableCommit::Store& store) {
    return fmt::format("{}: execute sql_create to '{}' failed", store.schema.className, store.path.string());
}

std::optional<std::string> textOf(SqliteConnection& connection, const TableCommit::Store& store,
                                  const std::string& name) {
    const auto row = connection
                         .query(fmt::format("SELECT {} AS text FROM main.{} WHERE {} = ?", store.schema.textColumn,
                                            store.table, store.schema.nameColumn),
                                {name})
                         .next();
    return row ? textIn(*row, "text") : std::nullopt;
}

void put(SqliteConnection& connection, std::string_view schema, const TableCommit::Store& store,
         const std::string& name, const std::string& text) {
    const auto& [nameColumn, textColumn] = std::tie(store.schema.nameColumn, store.schema.textColumn);
    // IS NOT also compares NULL: a row whose text is NULL is updated, which `<>` would skip. An
    // equal text leaves the row unwritten. The conflict clause needs the name column to be unique.
    connection.execute(fmt::format("INSERT INTO {0}.{1} ({2}, {3}) VALUES (?, ?) ON CONFLICT ({2}) DO UPDATE SET "
                                   "{3} = excluded.{3} WHERE {3} IS NOT excluded.{3}",
                                   schema, store.table, nameColumn, textColumn),
                       {name, text});
}

/// Keeps what does not decode as the newest of the record's kept copies, before it is written over.
void keepCopy(SqliteConnection& connection, const TableCommit::Store& store, const std::string& name,
              const std::string& text) {
    // Both calls use the connection of the open transaction, so the copies are stored or dropped
    // together with the write that replaces the original.
    keepNewestCopy(
        name, text, [&](const std::string& kept) { return textOf(connection, store, kept); },
        [&](const std::string& kept, const std::string& copy) { put(connection, "main", store, kept, copy); });
}

void storeRow(SqliteConnection& connection, const TableCommit& commit, const std::string& name, const std::string& text,
              std::string& failure) {
    failure = fmt::format("{} '{}'", commit.data.schema.findFailure, name);
    const std::optional<std::string> earlier = textOf(connection, commit.data, name);
    // A damaged index can hide a row without an error, and this write would bury it.
    if (!earlier) connection.checkIntegrity();
    failure = fmt::format("{} '{}'", commit.data.schema.saveFailure, name);
    // A missing row differs from every text, so it is written too.
    if (earlier != text) {
        // An earlier text such as `{"a":` does not decode and is copied first; a sound one is
        // simply replaced.
        if (earlier && !decodeRecord(*earlier)) keepCopy(connection, commit.data, name, *earlier);
        put(connection, "main", commit.data, name, text);
    }
    failure = fmt::format("{} '{}'", commit.metadata.schema.saveFailure, name);
    // Done even when the text is unchanged, since the metadata may still name another backend.
    put(connection, kMetadataSchema, commit.metadata, name, commit.modulePath);
}

std::string names(const TableCommit& commit) {
    std::vector<std::string> quoted;
    for (const auto& row : commit.rows) {
        quoted.push_back(fmt::format("'{}'", row.first));
    }
    return fmt::format("{}", fmt::join(quoted, ", "));
}

}  // namespace

std::optional<TableCommitFailure> runTableCommit(const TableCommit& commit) {
    std::string failure = createFailure(commit.metadata);
    try {
        {
            // Closed again before the attach. The table is created on a connection of its own
            // because an unqualified CREATE TABLE would go to the main database, not to the
            // attached one.
            SqliteConnection metadata(commit.metadata.path);
            prepare(metadata, commit.metadata);
        }
        failure = createFailure(commit.data);
        SqliteConnection connection(commit.data.path);
        prepare(connection, commit.data);
        // Outside WAL mode the commit of a transaction over attached databases is atomic for all of them.
        connection.execute(fmt::format("ATTACH DATABASE ? AS {}", kMetadataSchema), {commit.metadata.path.string()});
        for (const std::string& setting : tableDatabaseSettings(kMetadataSchema)) {
            connection.execute(setting);
        }
        // Takes the write lock before the first read, so no other writer can change a row between
        // its comparison and its update.
        connection.execute("BEGIN IMMEDIATE");
        for (const auto& [name, text] : commit.rows) {
            storeRow(connection, commit, name, text, failure);
        }
        // A failing COMMIT belongs to no single row, so the message lists them all, as in `'a',
        // 'b'`.
        failure = fmt::format("{} {}", commit.data.schema.saveFailure, names(commit));
        connection.execute("COMMIT");
        return std::nullopt;
    } catch (const SqliteError& error) {
        return TableCommitFailure{.hit = fmt::format("{}: {}", failure, error.what()), .damaged = error.isDamage()};
    } catch (const std::exception& error) {
        // An error from outside SQLite tells nothing about the files, so `damaged` stays false.
        return TableCommitFailure{.hit = fmt::format("{}: {}", failure, error.what())};
    }
}

}  // namespace bvkit
