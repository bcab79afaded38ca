/*
 * Rules shared by the table store's backends for what counts as a record, how older copies are
 * numbered, and how file calls report failure. Copies of rows and of files age alike: the work
 * starts at the oldest slot, so that the first is left for the newest. Clearing a place relies on
 * that shift, then on the rename, whose error code decides the answer.
 */
#include "bvkit/BVStorage/TableBackend.hpp"

#include <cerrno>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Error.hpp"

namespace bvkit {

// Only an object or an array counts as a record: the text `12` is valid JSON, yet gives nothing.
std::optional<engine::Json> decodeRecord(std::string_view text) {
    std::optional<engine::Json> value = engine::parseJson(text);
    if (value && !value->is_structured()) value.reset();
    return value;
}

// Generation 1 is the newest and has the bare suffix; generation 2 adds ".2" to it.
std::string keptCopyName(std::string_view name, int generation) {
    std::string kept = std::string(name).append(kBadSuffix);
    return generation == 1 ? kept : fmt::format("{}.{}", kept, generation);
}

void keepNewestCopy(std::string_view name, const std::string& text,
                    const std::function<std::optional<std::string>(const std::string&)>& find,
                    const std::function<void(const std::string&, const std::string&)>& save) {
    // The same damage met again is not copied twice, which would push older copies out.
    if (find(keptCopyName(name, 1)) == text) return;
    // Each copy is read before its slot is written over; a missing generation leaves the slot
    // after it as it was.
    for (int generation = kKeptCopies - 1; generation >= 1; --generation) {
        if (const auto older = find(keptCopyName(name, generation))) save(keptCopyName(name, generation + 1), *older);
    }
    save(keptCopyName(name, 1), text);
}

void shiftKeptCopies(engine::FileCalls& calls, const std::filesystem::path& file) {
    for (int generation = kKeptCopies - 1; generation >= 1; --generation) {
        const std::string older = keptCopyName(file.string(), generation);
        std::error_code absent;
        if (std::filesystem::exists(std::filesystem::symlink_status(older, absent)))
            renameFile(calls, older, keptCopyName(file.string(), generation + 1));
    }
}

bool makeWay(engine::FileCalls& calls, const std::filesystem::path& place) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(place, error))) return true;
    const bool folder = std::filesystem::is_directory(std::filesystem::symlink_status(place, error));
    if ((folder ? calls.removeFolder(place) : calls.remove(place)) == 0) return true;
    shiftKeptCopies(calls, place);
    return !renameFile(calls, place, keptCopyName(place.string(), 1));
}

std::error_code renameFile(engine::FileCalls& calls, const std::filesystem::path& from,
                           const std::filesystem::path& to) {
    return calls.rename(from, to) == 0 ? std::error_code() : std::error_code(errno, std::generic_category());
}

std::error_code removeFile(engine::FileCalls& calls, const std::filesystem::path& path) {
    return calls.remove(path) == 0 ? std::error_code() : std::error_code(errno, std::generic_category());
}

bool isNoFile(const std::filesystem::path& place) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(place, error);
    // A link counts as no regular file, even one that points to a file.
    return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

void requireWritable(engine::Directory directory) {
    engine::require(directory != engine::Directory::Resources, "Can't write to ResourceDirectory");
}

}  // namespace bvkit
