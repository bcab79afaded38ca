/*
 * Puts a test's rule in front of the real file calls. Each call asks `fault` first and then either
 * returns -1 with `errno` set or goes on to `next_`. Calls on a descriptor learn their path from
 * `open_`, which `open` fills and `close` clears. One mutex guards both the map and the rule; it
 * is not recursive, so `pathOf` has to finish before `fault` locks it, and a rule must not make
 * file calls through the same object. `ReadOnly` supplies a ready-made rule.
 */
#include "support/FaultyCalls.hpp"

#include <cerrno>

#include <fcntl.h>

namespace support {

std::string nameOf(FileCall call) {
    // Without a `default`, so that compilers can warn when a new call is given no name here.
    switch (call) {
        case FileCall::Open: return "Open";
        case FileCall::OpenToWrite: return "OpenToWrite";
        case FileCall::Read: return "Read";
        case FileCall::ReadAt: return "ReadAt";
        case FileCall::Status: return "Status";
        case FileCall::Write: return "Write";
        case FileCall::WriteAt: return "WriteAt";
        case FileCall::Truncate: return "Truncate";
        case FileCall::SyncData: return "SyncData";
        case FileCall::Close: return "Close";
        case FileCall::Rename: return "Rename";
        case FileCall::Remove: return "Remove";
        case FileCall::MakeFolder: return "MakeFolder";
        case FileCall::RemoveFolder: return "RemoveFolder";
        case FileCall::SyncFolder: return "SyncFolder";
    }
    return "?";
}

// `next` is kept by reference and must outlive this object.
FaultyCalls::FaultyCalls(Rule rule, engine::FileCalls& next) : rule_(std::move(rule)), next_(next) {}

int FaultyCalls::fault(FileCall call, const std::filesystem::path& path) {
    const std::scoped_lock lock(mutex_);
    const int code = rule_(call, path);
    // Only positive codes are errors. `kShort` and `kLost` are negative and reach the caller with
    // `errno` untouched; calls that have no use for them are made as usual.
    if (code > 0) errno = code;
    return code;
}

namespace {

/// Half of `size`, for a short read or write; a byte is never cut shorter.
std::size_t shortened(int code, std::size_t size) {
    // 4096 bytes become 2048 and 5 become 2, but 1 stays 1: a read cut to 0 bytes would look like
    // the end of the file.
    return code == FaultyCalls::kShort && size > 1 ? size / 2 : size;
}

}  // namespace

std::filesystem::path FaultyCalls::pathOf(int descriptor) {
    const std::scoped_lock lock(mutex_);
    const auto found = open_.find(descriptor);
    return found == open_.end() ? std::filesystem::path() : found->second;
}

int FaultyCalls::open(const std::filesystem::path& path, int flags, mode_t mode) {
    // `O_CREAT` and `O_TRUNC` count as writing even without a write mode, as they can make or cut
    // the file.
    const bool writes = (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
    if (fault(writes ? FileCall::OpenToWrite : FileCall::Open, path) > 0) return -1;
    const int descriptor = next_.open(path, flags, mode);
    if (descriptor >= 0) {
        const std::scoped_lock lock(mutex_);
        // Only a successful open is noted. The system reuses numbers, so an older entry for this
        // one is replaced.
        open_[descriptor] = path;
    }
    return descriptor;
}

ssize_t FaultyCalls::read(int descriptor, void* data, std::size_t size) {
    const int code = fault(FileCall::Read, pathOf(descriptor));
    return code > 0 ? -1 : next_.read(descriptor, data, shortened(code, size));
}

ssize_t FaultyCalls::readAt(int descriptor, void* data, std::size_t size, off_t offset) {
    const int code = fault(FileCall::ReadAt, pathOf(descriptor));
    return code > 0 ? -1 : next_.readAt(descriptor, data, shortened(code, size), offset);
}

ssize_t FaultyCalls::write(int descriptor, const void* data, std::size_t size) {
    const int code = fault(FileCall::Write, pathOf(descriptor));
    // Claims success without reaching `next_`, so neither the file's content nor its position
    // changes.
    if (code == kLost) return static_cast<ssize_t>(size);
    return code > 0 ? -1 : next_.write(descriptor, data, shortened(code, size));
}

ssize_t FaultyCalls::writeAt(int descriptor, const void* data, std::size_t size, off_t offset) {
    const int code = fault(FileCall::WriteAt, pathOf(descriptor));
    if (code == kLost) return static_cast<ssize_t>(size);
    return code > 0 ? -1 : next_.writeAt(descriptor, data, shortened(code, size), offset);
}

int FaultyCalls::truncate(int descriptor, off_t size) {
    return fault(FileCall::Truncate, pathOf(descriptor)) > 0 ? -1 : next_.truncate(descriptor, size);
}

int FaultyCalls::syncData(int descriptor) {
    return fault(FileCall::SyncData, pathOf(descriptor)) > 0 ? -1 : next_.syncData(descriptor);
}

// The file is closed even when the close is failed, as the system does.
int FaultyCalls::close(int descriptor) {
    // Asked before the entry is erased, or the rule would be shown an empty path.
    const int code = fault(FileCall::Close, pathOf(descriptor));
    {
        // Erased before the real close: from then on another thread may be given the same number
        // by `open`, and a later erase would remove its new entry.
        const std::scoped_lock lock(mutex_);
        open_.erase(descriptor);
    }
    const int closed = next_.close(descriptor);
    if (code <= 0) return closed;
    // Set again, because the real close in between may have changed `errno`.
    errno = code;
    return -1;
}

// `open_` keeps the old name: a file opened as a draft is still shown to the rule as the draft
// after it is renamed.
int FaultyCalls::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return fault(FileCall::Rename, to) > 0 ? -1 : next_.rename(from, to);
}

int FaultyCalls::remove(const std::filesystem::path& path) {
    return fault(FileCall::Remove, path) > 0 ? -1 : next_.remove(path);
}

int FaultyCalls::makeFolder(const std::filesystem::path& path, mode_t mode) {
    return fault(FileCall::MakeFolder, path) > 0 ? -1 : next_.makeFolder(path, mode);
}

int FaultyCalls::removeFolder(const std::filesystem::path& path) {
    return fault(FileCall::RemoveFolder, path) > 0 ? -1 : next_.removeFolder(path);
}

int FaultyCalls::syncFolder(const std::filesystem::path& folder) {
    return fault(FileCall::SyncFolder, folder) > 0 ? -1 : next_.syncFolder(folder);
}

int FaultyCalls::status(const std::filesystem::path& path, struct stat& status) {
    return fault(FileCall::Status, path) > 0 ? -1 : next_.status(path, status);
}

// Shares `FileCall::Status` with the call by path, so a rule cannot tell the two apart.
int FaultyCalls::status(int descriptor, struct stat& status) {
    return fault(FileCall::Status, pathOf(descriptor)) > 0 ? -1 : next_.status(descriptor, status);
}

void FaultyCalls::waitForLock(std::chrono::milliseconds time) {
    // Waits of 50 and 100 ms are reported as 50 and then 150. The total is atomic and needs no
    // mutex, so a rule may ask for `waited()` while it runs under the lock.
    waited_ += time.count();
    if (onWait) onWait(waited());
}

FaultyCalls::Rule ReadOnly::rule() {
    return [this](FileCall call, const std::filesystem::path& path) {
        const bool changes = call == FileCall::OpenToWrite || call == FileCall::Rename || call == FileCall::Remove ||
                             call == FileCall::MakeFolder || call == FileCall::RemoveFolder;
        // `within` is asked only while the files are shut and the call would change something; an
        // empty one shuts all paths.
        if (!shut || !changes || (within && !within(path))) return 0;
        ++refused;
        return EACCES;
    };
}

}  // namespace support
