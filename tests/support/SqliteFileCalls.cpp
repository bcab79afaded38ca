/*
 * Checks each database directly inside a folder, leaving subfolders alone, and gathers the
 * failures instead of stopping at the first.
 */
#include "support/SqliteFileCalls.hpp"

#include <fmt/format.h>

#include "bvkit/ExternalLibraries/Sqlite.hpp"

namespace support {

namespace fs = std::filesystem;

std::vector<std::string> malformedDatabases(const fs::path& folder) {
    std::vector<std::string> malformed;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // The journal "save.db-journal" has the extension ".db-journal", so it is not opened as a
        // database itself.
        if (entry.path().extension() != ".db") continue;
        // A failure to open counts as malformed too.
        try {
            bvkit::SqliteConnection database(entry.path());
            database.checkIntegrity();
        } catch (const bvkit::SqliteError& error) {
            malformed.push_back(fmt::format("{} ({})", entry.path().filename().string(), error.what()));
        }
    }
    return malformed;
}

}  // namespace support
