/*
 * Moves files aside under numbered names instead of overwriting them, and copies file contents
 * durably. A lower generation number is a newer copy, so the older ones are shifted up before a
 * new one takes generation 1. System failures travel as error codes read from errno, and all disk
 * access goes through the given calls.
 */
#include "engine/core/FileMoves.hpp"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <fmt/format.h>

namespace engine {
namespace {

// Must run directly after the failed call, before anything else can change errno.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

}  // namespace

// Generation 1 has the bare suffix; generation 2 appends ".2" to it.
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
    // Goes from old to new so that each copy moves into a place already vacated. With three copies
    // kept, 2 replaces 3 and then 1 becomes 2; the reverse order would overwrite 2 with 1.
    for (int generation = kKeptCopies - 1; generation >= 1; --generation) {
        const std::string older = keptCopyName(file.string(), generation);
        const FileKind kind = kindOf(calls, older);
        // One that may be there is never moved over.
        if (kind == FileKind::Unknown) return lastError();
        if (kind == FileKind::Missing) continue;
        if (const std::error_code error = renameFile(calls, older, keptCopyName(file.string(), generation + 1)))
            return error;
    }
    return {};
}

std::error_code keepAsNewestCopy(FileCalls& calls, const std::filesystem::path& from,
                                 const std::filesystem::path& file) {
    // If shifting fails, the file stays where it is, since renaming it now could replace the
    // newest copy.
    if (const std::error_code error = shiftKeptCopies(calls, file)) return error;
    return renameFile(calls, from, keptCopyName(file.string(), 1));
}

// True once nothing stands at the place. What cannot be removed, such as a folder with contents,
// is kept as the newest copy instead.
bool makeWay(FileCalls& calls, const std::filesystem::path& place) {
    const FileKind kind = kindOf(calls, place);
    if (kind == FileKind::Missing) return true;
    if (kind == FileKind::Unknown) return false;
    if ((kind == FileKind::Folder ? calls.removeFolder(place) : calls.remove(place)) == 0) return true;
    return !keepAsNewestCopy(calls, place, place);
}

// Replaces the contents of the target; after a failure a partial copy may remain there. The folder
// is not synced, so making a new name durable is left to the caller.
std::error_code copyFile(FileCalls& calls, const std::filesystem::path& from, const std::filesystem::path& to) {
    // Without O_NONBLOCK, opening a named pipe that has no writer would block; O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int source = calls.open(from, O_RDONLY | O_NONBLOCK | O_NOCTTY, 0);
    if (source < 0) return lastError();
    const int copy = calls.open(to, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    std::error_code error = copy < 0 ? lastError() : std::error_code();
    std::array<char, 16384> chunk{};
    while (!error) {
        const ssize_t count = calls.read(source, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) error = lastError();
        if (count <= 0) break;
        // A write may take only part of the chunk, so the rest is offered again; an interrupted
        // write is repeated from the same place.
        for (std::size_t written = 0; !error && written < static_cast<std::size_t>(count);) {
            const ssize_t wrote = calls.write(copy, chunk.data() + written, static_cast<std::size_t>(count) - written);
            if (wrote < 0 && errno != EINTR) error = lastError();
            // A write that takes nothing would otherwise repeat forever.
            if (wrote == 0) error = std::make_error_code(std::errc::no_space_on_device);
            if (wrote > 0) written += static_cast<std::size_t>(wrote);
        }
    }
    if (!error && calls.syncData(copy) != 0) error = lastError();
    // Closing can report a late write failure, but it never hides an earlier error.
    if (copy >= 0 && calls.close(copy) != 0 && !error) error = lastError();
    calls.close(source);
    return error;
}

}  // namespace engine
