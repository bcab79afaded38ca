/// The rows of one table of the store's databases over an open connection, and the rules by which a record is written
/// as a row, which the commit and the database backend share.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "bvkit/BVStorage/TableStore/TableSchema.hpp"

namespace bvkit {

class SqliteConnection;

/// Rows by name, with their texts; no text for a row whose text is not stored as one, or is larger than a file may be.
using RowTexts = std::map<std::string, std::optional<std::string>>;

class TableRows {
public:
    /// `database` is "main", or the name under which the file is attached.
    TableRows(SqliteConnection& connection, const TableSchema& schema, std::string table,
              std::string database = "main");

    /// The text stored under `name`, whatever the type it is stored as.
    std::optional<std::string> text(const std::string& name);
    /// The size of that text in bytes.
    std::optional<std::int64_t> size(const std::string& name);
    void put(const std::string& name, const std::string& text);
    /// Every row that is named by a text.
    RowTexts all();

    /// Writes the record `name`. An unchanged row is left as it is; one that does not decode is kept as a copy, and
    /// one larger than a file may be is kept aside, before it is written over.
    void write(const std::string& name, const std::string& text);
    /// Keeps `text` as the newest copy of the record `name`.
    void keepCopy(const std::string& name, const std::string& text);
    /// Renames the row to the newest of its kept copies, without reading it.
    void keepAside(const std::string& name);

private:
    std::string statement(std::string_view format) const;

    SqliteConnection& connection_;
    const TableSchema& schema_;
    std::string table_;
    std::string database_;
};

/// Whether a row of `size` bytes is more than a record may be.
bool isOversized(std::optional<std::int64_t> size);

/// What makes the tables of an open database other than the store's own of `schema`: a table, view or trigger of
/// another kind, or columns or constraints of its own. Nothing when they are the store's.
std::optional<std::string> foreignTables(SqliteConnection& connection, const TableSchema& schema,
                                         const std::string& table, std::string_view database = "main");

}  // namespace bvkit
