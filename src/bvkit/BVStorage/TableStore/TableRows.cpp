/*
 * Reads and writes records as rows of a SQLite table, and keeps an old row that cannot be decoded
 * or is too large to read before a write replaces it. One helper fills the table and column names
 * into the SQL, while the names and texts of records are bound as parameters. The guarded write
 * asks for the size, then reads, then keeps the old row if need be, and only then stores.
 * Separately, the tables of a database are compared with those that the schema's own SQL makes in
 * memory.
 */
#include "bvkit/BVStorage/TableStore/TableRows.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVStorage/TableStore/TableBackend.hpp"
#include "bvkit/ExternalLibraries/Sqlite.hpp"
#include "engine/core/Files.hpp"

namespace bvkit {
namespace {

/// One line for each row of `sql`, of the columns `columns`.
std::vector<std::string> lines(SqliteConnection& connection, const std::string& sql,
                               const std::vector<std::string_view>& columns) {
    std::vector<std::string> found;
    SqliteStatement rows = connection.query(sql);
    while (const auto row = rows.next()) {
        std::vector<std::string> values;
        for (const std::string_view column : columns) {
            const auto value = row->find(column);
            if (value == row->end()) {
                // A column missing from the row still takes its place in the line, so that the
                // values after it do not shift.
                values.emplace_back("NULL");
            } else if (const auto* text = std::get_if<std::string>(&value->second)) {
                values.push_back(*text);
            } else if (const auto* number = std::get_if<double>(&value->second)) {
                values.push_back(fmt::format("{}", *number));
            }
        }
        found.push_back(fmt::format("{}", fmt::join(values, " ")));
    }
    return found;
}

// Each list holds one line of text for each object, column or index, so that two databases compare
// by plain equality.
struct Shape {
    std::vector<std::string> objects;
    std::vector<std::string> columns;
    std::vector<std::string> constraints;
};

// The names of automatic indexes differ with nothing that matters, so indexes are told by what they cover.
Shape shapeOf(SqliteConnection& connection, std::string_view database, const std::string& table) {
    Shape shape;
    // Ordering by name keeps the order in which the objects were created out of the comparison.
    shape.objects =
        lines(connection,
              fmt::format("SELECT type, name, tbl_name FROM {}.sqlite_master WHERE name NOT LIKE 'sqlite_%' "
                          "ORDER BY name",
                          database),
              {"type", "name", "tbl_name"});
    shape.columns = lines(connection, fmt::format("PRAGMA {}.table_info(\"{}\")", database, table),
                          {"cid", "name", "type", "notnull", "dflt_value", "pk"});
    SqliteStatement indexes = connection.query(fmt::format("PRAGMA {}.index_list(\"{}\")", database, table));
    while (const auto index = indexes.next()) {
        const std::string name = textIn(*index, "name").value_or("");
        const auto covered = lines(connection, fmt::format("PRAGMA {}.index_info(\"{}\")", database, name), {"name"});
        // A unique index that a primary key over a column id made gives unique 1, origin pk,
        // partial 0 and (id).
        shape.constraints.push_back(fmt::format("{} {} {} ({})", numberIn(*index, "unique").value_or(0),
                                                textIn(*index, "origin").value_or(""),
                                                numberIn(*index, "partial").value_or(0), fmt::join(covered, ", ")));
    }
    std::ranges::sort(shape.constraints);
    return shape;
}

}  // namespace

TableRows::TableRows(SqliteConnection& connection, const TableSchema& schema, std::string table, std::string database)
    : connection_(connection), schema_(schema), table_(std::move(table)), database_(std::move(database)) {}

// Identifiers cannot be bound as SQL parameters, so they are filled in here, and each ? is left
// for a bound value. With the database main and a table t, {table} becomes main.t. The format is
// not checked at compile time: an unknown placeholder throws when the statement is built.
std::string TableRows::statement(std::string_view format) const {
    return fmt::format(fmt::runtime(format), fmt::arg("table", fmt::format("{}.{}", database_, table_)),
                       fmt::arg("name", schema_.nameColumn), fmt::arg("text", schema_.textColumn));
}

// The cast lets a row stored as a blob or a number be read as well. A missing row and a row whose
// text is NULL both give nothing.
std::optional<std::string> TableRows::text(const std::string& name) {
    const auto row =
        connection_.query(statement("SELECT CAST({text} AS TEXT) AS text FROM {table} WHERE {name} = ?"), {name})
            .next();
    return row ? textIn(*row, "text") : std::nullopt;
}

// SQLite's length counts the characters of a text but the bytes of a blob, hence the cast: é is
// one character, but two bytes in UTF-8.
std::optional<std::int64_t> TableRows::size(const std::string& name) {
    const auto row =
        connection_
            .query(statement("SELECT length(CAST({text} AS BLOB)) AS size FROM {table} WHERE {name} = ?"), {name})
            .next();
    const std::optional<double> bytes = row ? numberIn(*row, "size") : std::nullopt;
    return bytes ? std::optional(static_cast<std::int64_t>(*bytes)) : std::nullopt;
}

// Insert and update are one statement, which needs a unique constraint on the name column. IS NOT
// also holds between NULL and a text, where <> would give NULL and leave the old row unchanged.
void TableRows::put(const std::string& name, const std::string& text) {
    connection_.execute(statement("INSERT INTO {table} ({name}, {text}) VALUES (?, ?) ON CONFLICT ({name}) DO UPDATE "
                                  "SET {text} = excluded.{text} WHERE {text} IS NOT excluded.{text}"),
                        {name, text});
}

// NOT INDEXED makes SQLite scan the table itself, so that a damaged index cannot hide rows here.
// The size is tested within the query, so an oversized text comes back as NULL instead of being
// loaded into the map.
RowTexts TableRows::all() {
    SqliteStatement rows = connection_.query(
        statement("SELECT {name} AS name, CASE WHEN typeof({text}) = 'text' AND length(CAST({text} AS BLOB)) <= ? "
                  "THEN {text} END AS text FROM {table} NOT INDEXED WHERE typeof({name}) = 'text'"),
        {static_cast<double>(engine::kLargestReadFile)});
    RowTexts found;
    while (const auto row = rows.next()) {
        found.emplace(textIn(*row, "name").value_or(""), textIn(*row, "text"));
    }
    return found;
}

void TableRows::write(const std::string& name, const std::string& text) {
    // The size is asked before the text is read, so that an oversized row is renamed away unread.
    // The read below then finds no row of that name, and the integrity check runs in this case
    // too.
    if (isOversized(size(name))) keepAside(name);
    const std::optional<std::string> earlier = this->text(name);
    // A damaged index can hide a row without an error, and this write would bury it.
    if (!earlier) connection_.checkIntegrity();
    // An equal text returns before the decoding test, so writing the same undecodable text again
    // makes no further copy.
    if (earlier == text) return;
    if (earlier && !decodeRecord(*earlier)) keepCopy(name, *earlier);
    put(name, text);
}

// Copies are rows of the same table under other names. They go through put, since write would in
// turn keep copies of the copies that it replaces.
void TableRows::keepCopy(const std::string& name, const std::string& text) {
    keepNewestCopy(
        name, text, [this](const std::string& kept) { return this->text(kept); },
        [this](const std::string& kept, const std::string& copy) { put(kept, copy); });
}

void TableRows::keepAside(const std::string& name) {
    const auto rename = [this](const std::string& from, const std::string& to) {
        // Names are unique, so the target must be free before a row can take its name.
        connection_.execute(statement("DELETE FROM {table} WHERE {name} = ?"), {to});
        connection_.execute(statement("UPDATE {table} SET {name} = ? WHERE {name} = ?"), {to, from});
    };
    // Going from the oldest copy down frees each target before it is needed. With three kept
    // copies, 2 becomes 3, 1 becomes 2, and the row itself becomes 1; what was 3 is deleted.
    for (int generation = kKeptCopies - 1; generation >= 1; --generation) {
        rename(keptCopyName(name, generation), keptCopyName(name, generation + 1));
    }
    rename(name, keptCopyName(name, 1));
}

// A missing size is not oversized, and neither is one of exactly the limit, which matches the <=
// in the query of all.
bool isOversized(std::optional<std::int64_t> size) {
    return size && *size > static_cast<std::int64_t>(engine::kLargestReadFile);
}

// SQLite describes both databases and only the descriptions are compared, so the SQL that made the
// tables need not match word for word. The objects are compared first, so that an empty database
// is reported as holding nothing rather than as having other columns.
std::optional<std::string> foreignTables(SqliteConnection& connection, const TableSchema& schema,
                                         const std::string& table, std::string_view database) {
    SqliteConnection own(":memory:");
    own.execute(schema.sql_create);
    const Shape expected = shapeOf(own, "main", table);
    const Shape found = shapeOf(connection, database, table);
    if (found.objects != expected.objects) {
        return fmt::format("it holds {}",
                           found.objects.empty() ? "nothing" : fmt::format("{}", fmt::join(found.objects, ", ")));
    }
    if (found.columns != expected.columns) return "its columns differ";
    if (found.constraints != expected.constraints) return "its constraints differ";
    return std::nullopt;
}

}  // namespace bvkit
