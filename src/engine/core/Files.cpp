/*
 * Turns a name and a base directory into a full path, then reads, replaces, appends to or removes
 * the file there, with the system reached through a `FileCalls`. `staysInside` vets a name before
 * `Files::path` joins it to a directory, and the members that change files pass `writablePath`
 * first, which turns resources away. The work on the path is done with `OpenFile`, which owns the
 * descriptor. Causes of failure travel in `errno`, so it is read before a further call can change
 * it; changes then throw, while reads give an empty or coded result.
 */
#include "engine/core/Files.hpp"

#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Error.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Owns one descriptor, negative when the open failed. The constructor does not throw for that:
// callers ask `isOpen`, or rely on `writeAll` and `close` giving false.
class OpenFile {
public:
    OpenFile(const fs::path& path, int flags, mode_t mode = 0666, FileCalls& calls = systemFileCalls())
        : calls_(calls), descriptor_(calls.open(path, flags, mode)) {}
    /// What a close that is not asked for finds wrong is lost: a file that is written is closed with `close`.
    ~OpenFile() {
        if (isOpen()) calls_.close(descriptor_);
    }
    // A copy would close the same descriptor a second time.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    bool flush() const { return calls_.syncData(descriptor_) == 0; }
    /// Gives whether the file was open and its close succeeded: a failed one may have lost what was written.
    bool close() {
        if (!isOpen()) return false;
        // The descriptor is given up before the result is known, so the destructor does not close
        // it again even when this close fails.
        return calls_.close(std::exchange(descriptor_, -1)) == 0;
    }

    std::optional<struct stat> status() const {
        struct stat status {};
        return calls_.status(descriptor_, status) == 0 ? std::optional(status) : std::nullopt;
    }

    /// Reads to the end, or to one byte beyond `limit`.
    std::optional<std::string> readAll(std::size_t limit) const {
        std::string contents;
        std::array<char, 16384> chunk{};
        // A file of exactly `limit` bytes goes round once more to meet its end. A longer one comes
        // back with more than `limit` bytes, by up to a chunk, which is how the caller recognises
        // it.
        while (isOpen() && contents.size() <= limit) {
            const ssize_t count = calls_.read(descriptor_, chunk.data(), chunk.size());
            if (count == 0) return contents;
            // An interrupted read (`EINTR`) passes both checks and is tried again.
            if (count < 0 && errno != EINTR) return std::nullopt;
            if (count > 0) contents.append(chunk.data(), static_cast<std::size_t>(count));
        }
        return contents;
    }

    bool writeAll(std::string_view contents) const {
        while (isOpen() && !contents.empty()) {
            const ssize_t count = calls_.write(descriptor_, contents.data(), contents.size());
            if (count < 0 && errno != EINTR) return false;
            // A write may take only part: when 4 of 10 bytes are taken, the next round starts at
            // the fifth.
            if (count > 0) contents.remove_prefix(static_cast<std::size_t>(count));
        }
        // Empty contents skip the loop, so this is what reports a failed open for them.
        return isOpen();
    }

private:
    FileCalls& calls_;
    int descriptor_;
};

[[noreturn]] void failToWrite(const fs::path& path, int cause) {
    throw Error(fmt::format("cannot write {}: {}", path.string(), std::generic_category().message(cause)));
}

/// Follows a link, as the resources may be reached through one.
bool isFile(const fs::path& path, FileCalls& calls) {
    // Opening for reading means that a file without read permission does not count either, and the
    // search through the resources goes on past it.
    const OpenFile file(path, O_RDONLY | O_NONBLOCK | O_NOCTTY, 0, calls);
    const std::optional<struct stat> status = file.isOpen() ? file.status() : std::nullopt;
    return status && S_ISREG(status->st_mode);
}

/// A folder that cannot be made shows when something is written into it.
fs::path madeFolder(fs::path folder, FileCalls& calls) {
    if (!folder.empty() && kindOf(calls, folder) != FileKind::Folder) {
        // Parents come first, since a folder can only be made in one that exists; the recursion
        // ends at the first that is there or at an empty path.
        madeFolder(folder.parent_path(), calls);
        calls.makeFolder(folder, 0777);
    }
    return folder;
}

}  // namespace

FileContents readRegularFile(const fs::path& path, std::size_t limit, FileCalls& calls) {
    using Problem = FileContents::Problem;
    // Takes `errno` at the moment it is called, so it has to follow the failed call directly.
    const auto unreadable = [] { return FileContents{.problem = Problem::Unreadable, .cause = errno}; };
    // Opening a pipe that has no writer would wait for one.
    const OpenFile file(path, O_RDONLY | O_NONBLOCK | O_NOCTTY, 0, calls);
    if (!file.isOpen())
        return errno == ENOENT || errno == ENOTDIR ? FileContents{.problem = Problem::Missing} : unreadable();
    const std::optional<struct stat> status = file.status();
    if (!status) return unreadable();
    if (!S_ISREG(status->st_mode)) return {.problem = Problem::NotAFile};
    // Refuses a large file before any of it is read. The size is checked again after reading, as
    // the file may have grown or reported a smaller size than it has.
    if (static_cast<std::uintmax_t>(status->st_size) > limit) return {.problem = Problem::TooLarge};
    std::optional<std::string> text = file.readAll(limit);
    if (!text) return unreadable();
    if (text->size() > limit) return {.problem = Problem::TooLarge};
    return {.text = std::move(text)};
}

std::optional<std::string> readFile(const fs::path& path, FileCalls& calls) {
    return readRegularFile(path, kLargestReadFile, calls).text;
}

void replaceFile(const fs::path& path, std::string_view contents, FileAccess access, FileCalls& calls) {
    const fs::path draft = fs::path(path) += ".new";
    // A draft left by an interrupted write would make the `O_EXCL` open fail. Creating the file
    // anew also lets the access mode take effect, which it does not for a file that exists.
    calls.remove(draft);
    OpenFile file(draft, O_WRONLY | O_CREAT | O_EXCL, access == FileAccess::OwnerOnly ? 0600 : 0666, calls);
    // The order matters: the bytes are synced and closed before the rename, so the final name
    // never leads to contents that have not reached the disk. The first failure skips the rest and
    // leaves the old file in place.
    if (file.writeAll(contents) && file.flush() && file.close() && calls.rename(draft, path) == 0) return;
    // Saved first, because removing the draft may overwrite `errno`.
    const int cause = errno;
    calls.remove(draft);
    failToWrite(path, cause);
}

// Only the address of `calls` is kept, so it must outlive this object and its copies. `path` takes
// the last resource directory without a check, hence the need for at least one.
Files::Files(std::vector<fs::path> resources, fs::path documents, FileCalls& calls)
    : resources_(std::move(resources)), documents_(std::move(documents)), calls_(&calls) {
    require(!resources_.empty(), "there is no resource directory");
}

bool staysInside(std::string_view name) {
    const fs::path path = fs::path(name).lexically_normal();
    // "a/../b" becomes "b" and passes; "a/../../b" becomes "../b" and is refused. A zero byte
    // would end the name early in a system call. An empty name passes and stands for the directory
    // itself, as `syncNames` needs.
    return name.find('\0') == std::string_view::npos && path.is_relative() && (path.empty() || *path.begin() != "..");
}

fs::path Files::path(std::string_view name, Directory directory) const {
    if (!staysInside(name)) throw Error(fmt::format("\"{}\" leads out of its directory", name));
    switch (directory) {
        case Directory::Documents: return documents_ / name;
        case Directory::Temporary: return madeFolder(documents_ / "tmp", *calls_) / name;
        case Directory::Caches: return madeFolder(documents_ / "caches", *calls_) / name;
        case Directory::Resources: break;
    }
    // The last directory is not probed: its path is the answer when no earlier one has the file,
    // even if it is missing there too.
    for (std::size_t i = 0; i + 1 < resources_.size(); ++i) {
        if (isFile(resources_[i] / name, *calls_)) return resources_[i] / name;
    }
    return resources_.back() / name;
}

bool Files::exists(std::string_view name, Directory directory) const {
    // Checked first because `path` throws for such a name, whereas here it simply does not exist.
    return staysInside(name) && isFile(path(name, directory), *calls_);
}

std::optional<std::string> Files::read(std::string_view name, Directory directory) const {
    return staysInside(name) ? readFile(path(name, directory), *calls_) : std::nullopt;
}

void Files::write(std::string_view name, Directory directory, std::string_view contents, FileAccess access) const {
    replaceFile(writablePath(name, directory), contents, access, *calls_);
}

void Files::append(std::string_view name, Directory directory, std::string_view contents) const {
    const fs::path target = writablePath(name, directory);
    // Adds in place, without a draft or a sync, so a failure midway can leave part of `contents`
    // at the end.
    OpenFile file(target, O_WRONLY | O_CREAT | O_APPEND, 0666, *calls_);
    if (!file.writeAll(contents) || !file.close()) failToWrite(target, errno);
}

bool Files::remove(std::string_view name, Directory directory) const {
    const fs::path target = writablePath(name, directory);
    if (calls_->remove(target) == 0) return true;
    if (errno != ENOENT) failToWrite(target, errno);
    return false;
}

void Files::syncNames(Directory directory) const {
    const fs::path folder = writablePath("", directory);
    if (calls_->syncFolder(folder) != 0) failToWrite(folder, errno);
}

fs::path Files::writablePath(std::string_view name, Directory directory) const {
    if (directory == Directory::Resources) throw Error(fmt::format("cannot change the resource {}", name));
    return path(name, directory);
}

}  // namespace engine
