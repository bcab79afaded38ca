#include "bvkit/BVStorage/TableStore/TableDatabaseSettings.hpp"

#include <fmt/format.h>

namespace bvkit {

std::vector<std::string> tableDatabaseSettings(std::string_view schema, TableSync sync) {
    const std::string prefix = schema.empty() ? std::string() : fmt::format("{}.", schema);
    // A journal that stays keeps its room on a full disk for the next commit into its own database; a commit over an
    // attached one cuts both journals empty at its end. A database attached later does not take the journal mode
    // set without a schema, so each is set for its own.
    return {fmt::format("PRAGMA {}synchronous = {}", prefix, sync == TableSync::Full ? "FULL" : "NORMAL"),
            fmt::format("PRAGMA {}journal_mode = PERSIST", prefix)};
}

}  // namespace bvkit
