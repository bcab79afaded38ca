/*
 * Keeps records as JSON text, one row per name, in a separate database for each directory. Reads
 * and writes run inside `use` of the text table, whose false result means that the database was
 * out of reach. `fetch` turns that into an exception, which tells it apart from a missing row,
 * while `read` turns it back into nothing.
 */
#include "bvkit/BVStorage/TableStore/BVTableToDB.hpp"

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/core/Error.hpp"

namespace bvkit {

using engine::Directory;

BVTableToDB::BVTableToDB(BVCore& core)
    : core_(core),
      database_(core, {.className = "TableToDB",
                       .databaseName = std::string(kDatabaseName),
                       .sql_create = "CREATE TABLE IF NOT EXISTS tabletodb "
                                     "(id INTEGER PRIMARY KEY, file CHAR UNIQUE NOT NULL, content CHAR)",
                       .nameColumn = "file",
                       .textColumn = "content",
                       .findFailure = "BVTableToDB: Error searching for file",
                       .saveFailure = "BVTableToDB: Failed to write to"}) {}

std::optional<Json> BVTableToDB::read(std::string_view fileName, Directory directory,
                                      const std::optional<DefaultRecord>& fallback) {
    std::optional<Json> record;
    try {
        record = fetch(fileName, directory);
    } catch (const StoreUnreachable&) {
        // The fallback is not tried: the record may exist, and storing the fallback under its name
        // would replace it.
        return std::nullopt;
    }
    if (record || !fallback) return record;
    // Called without a fallback of its own, so the search ends after one step. What it finds is
    // then stored under the requested name.
    record = read(fallback->filename, fallback->directory.value_or(Directory::Documents));
    if (record) write(*record, fileName, directory);
    return record;
}

std::optional<Json> BVTableToDB::fetch(std::string_view fileName, Directory directory) {
    if (directory == Directory::Resources && !core_.runtime.files().exists(kDatabaseName, directory))
        return std::nullopt;
    std::optional<std::string> text;
    if (!database_.use(directory, [&] { text = database_.find(fileName); })) throw StoreUnreachable();
    if (!text) return std::nullopt;
    std::optional<Json> record = decodeRecord(*text);
    if (record) return record;
    core_.errors.sendErrorHit(fmt::format("BVTableToDB: File '{}' is not a JSON file.", fileName));
    // Resources is not written to, so damage there is reported but not copied.
    if (directory != Directory::Resources) keep(fileName, directory, *text);
    return std::nullopt;
}

bool BVTableToDB::write(const Json& record, std::string_view fileName, Directory directory) {
    // A scalar or null would be stored as text that `decodeRecord` refuses at the next read.
    engine::require(record.is_structured(), "ERROR : BVTableToDB : write - table to write is nil!");
    requireWritable(directory);
    const std::string text = engine::toJsonText(record);
    return database_.use(directory, [&] { database_.write(fileName, text); });
}

void BVTableToDB::keep(std::string_view fileName, Directory directory, const std::string& text) {
    database_.use(directory, [&] { database_.keep(fileName, text); });
}

}  // namespace bvkit
