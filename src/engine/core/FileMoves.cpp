#include "engine/core/FileMoves.hpp"

#include <cerrno>

#include <fmt/format.h>

namespace engine {
namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

bool isThere(const std::filesystem::path& path) {
    std::error_code absent;
    return std::filesystem::exists(std::filesystem::symlink_status(path, absent));
}

}  // namespace

std::string keptCopyName(std::string_view name, int generation) {
    std::string kept = std::string(name).append(kBadSuffix);
    return generation == 1 ? kept : fmt::format("{}.{}", kept, generation);
}

std::error_code renameFile(FileCalls& calls, const std::filesystem::path& from, const std::filesystem::path& to) {
    return calls.rename(from, to) == 0 ? std::error_code() : lastError();
}

std::error_code removeFile(FileCalls& calls, const std::filesystem::path& path) {
    return calls.remove(path) == 0 ? std::error_code() : lastError();
}

std::error_code shiftKeptCopies(FileCalls& calls, const std::filesystem::path& file) {
    for (int generation = kKeptCopies - 1; generation >= 1; --generation) {
        const std::string older = keptCopyName(file.string(), generation);
        if (!isThere(older)) continue;
        if (const std::error_code error = renameFile(calls, older, keptCopyName(file.string(), generation + 1)))
            return error;
    }
    return {};
}

std::error_code keepAsNewestCopy(FileCalls& calls, const std::filesystem::path& from,
                                 const std::filesystem::path& file) {
    if (const std::error_code error = shiftKeptCopies(calls, file)) return error;
    return renameFile(calls, from, keptCopyName(file.string(), 1));
}

bool makeWay(FileCalls& calls, const std::filesystem::path& place) {
    std::error_code error;
    if (!isThere(place)) return true;
    const bool folder = std::filesystem::is_directory(std::filesystem::symlink_status(place, error));
    if ((folder ? calls.removeFolder(place) : calls.remove(place)) == 0) return true;
    return !keepAsNewestCopy(calls, place, place);
}

}  // namespace engine
