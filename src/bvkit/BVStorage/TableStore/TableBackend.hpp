/// What the table store needs of a place that keeps named records.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FileMoves.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Json.hpp"

namespace bvkit {

// The module paths of the library's backends. The metadata stores them. Any other path is asked of the module loader,
// as a `TableBackend`.
inline constexpr std::string_view kTableToDBPath = "bvkit.BVTableToDB";
inline constexpr std::string_view kTableToFilePath = "bvkit.BVTableToFile";

/// The name of a record that is given none.
inline constexpr std::string_view kDefaultTableName = "data.txt";
// A record's kept copies are named as the engine names a file's.
using engine::kBadSuffix;
using engine::keptCopyName;
using engine::kKeptCopies;
/// Added to the name of a file while its replacement is being written.
inline constexpr std::string_view kNewSuffix = "-new";

/// A record that is copied when the wanted one is absent.
struct DefaultRecord {
    std::string filename{kDefaultTableName};
    /// The documents directory by default; for the file backend, the resource directory.
    std::optional<engine::Directory> directory;
};

/// The store may well hold the record, but cannot be asked now: it is locked, say. The cause has been reported.
struct StoreUnreachable : std::exception {};

/// A record is a JSON object or array. Backends report their failures as error hits.
class TableBackend {
public:
    virtual ~TableBackend() = default;

    /// The record, or nothing when there is none that decodes. Throws `StoreUnreachable`.
    virtual std::optional<engine::Json> fetch(std::string_view fileName, engine::Directory directory) = 0;

    /// Gives whether the record was stored. If not, the earlier one is still there.
    virtual bool write(const engine::Json& record, std::string_view fileName, engine::Directory directory) = 0;

    /// Keeps `text`, a record that its reader found damaged, as the newest of its kept copies. A backend that keeps
    /// none does nothing.
    virtual void keep(std::string_view /*fileName*/, engine::Directory /*directory*/, const std::string& /*text*/) {}
};

/// Keeps `text` as the newest copy of `name` in a store of named texts, with `find` and `save`, after moving the older
/// copies one generation on; nothing changes when the newest copy holds it already.
void keepNewestCopy(std::string_view name, const std::string& text,
                    const std::function<std::optional<std::string>(const std::string&)>& find,
                    const std::function<void(const std::string&, const std::string&)>& save);

/// Whether what stands at `place` is irregular: a folder, a pipe, a device, or a link, whatever it points at. Nothing
/// there, and a regular file, are not.
bool isIrregular(engine::FileCalls& calls, const std::filesystem::path& place);

/// The object or array that `text` spells, or nothing.
std::optional<engine::Json> decodeRecord(std::string_view text);

/// Raises for the resource directory.
void requireWritable(engine::Directory directory);

}  // namespace bvkit
