#include "bvkit/BVStorage/TableStore/RecordNames.hpp"

#include <algorithm>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "bvkit/BVStorage/TableStore/TableBackend.hpp"
#include "engine/core/Error.hpp"

namespace bvkit {
namespace {

namespace fs = std::filesystem;

/// Whether `name` is that of a file that the store keeps beside a record: its replacement while it is being written,
/// or a copy of its damage.
bool isBesideARecord(std::string_view name) {
    if (name.ends_with(kNewSuffix)) return true;
    for (int generation = 1; generation <= kKeptCopies; ++generation) {
        if (name.ends_with(keptCopyName("", generation))) return true;
    }
    return false;
}

/// Whether `name` is one of `ownFiles`, or a file that the store or its database keeps beside one.
bool isOwnFile(std::string_view name, const std::vector<std::string_view>& ownFiles) {
    return std::ranges::any_of(ownFiles, [name](std::string_view own) {
        return name.starts_with(own) &&
               (name.size() == own.size() || name[own.size()] == '-' || name[own.size()] == '.');
    });
}

/// Whether a file can be given `name`, and the store's replacement of it beside it.
bool canNameAFile(const fs::path& name) {
    const std::string file = name.filename().string();
    if (file.empty() || file == "." || file == ".." || file.size() + kNewSuffix.size() > kLongestFileName) return false;
    return std::ranges::all_of(name, [](const fs::path& part) { return part.string().size() <= kLongestFileName; });
}

}  // namespace

void requireRecordName(std::string_view name, const std::vector<std::string_view>& ownFiles) {
    const fs::path normal = fs::path(name).lexically_normal();
    engine::require(canNameAFile(normal), fmt::format("BVTableToDisk: no file can be named '{}'", name));
    engine::require(!isOwnFile(normal.string(), ownFiles) && !isBesideARecord(normal.string()),
                    fmt::format("BVTableToDisk: '{}' is a name of the store's own files", name));
}

}  // namespace bvkit
