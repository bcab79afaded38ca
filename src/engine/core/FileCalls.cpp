/*
 * Passes each file operation to the matching POSIX call and leaves its result and errno untouched
 * for the caller. Interrupted calls and short reads or writes are therefore the caller's to
 * handle. Only opening a file and syncing a folder add something of their own, and the path
 * classifier works through the virtual calls, so a substitute governs its answers too.
 */
#include "engine/core/FileCalls.hpp"

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

int FileCalls::open(const std::filesystem::path& path, int flags, mode_t mode) {
    // Close-on-exec is added to whatever flags are given, so a program started by this process
    // does not inherit the descriptor.
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}

ssize_t FileCalls::read(int descriptor, void* data, std::size_t size) {
    return ::read(descriptor, data, size);
}

ssize_t FileCalls::readAt(int descriptor, void* data, std::size_t size, off_t offset) {
    return ::pread(descriptor, data, size, offset);
}

ssize_t FileCalls::write(int descriptor, const void* data, std::size_t size) {
    return ::write(descriptor, data, size);
}

ssize_t FileCalls::writeAt(int descriptor, const void* data, std::size_t size, off_t offset) {
    return ::pwrite(descriptor, data, size, offset);
}

int FileCalls::truncate(int descriptor, off_t size) {
    return ::ftruncate(descriptor, size);
}

int FileCalls::syncData(int descriptor) {
    // Flushes the data and the size needed to read it back, but may leave out times and the like.
    return ::fdatasync(descriptor);
}

int FileCalls::close(int descriptor) {
    return ::close(descriptor);
}

int FileCalls::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str());
}

int FileCalls::remove(const std::filesystem::path& path) {
    return ::unlink(path.c_str());
}

int FileCalls::makeFolder(const std::filesystem::path& path, mode_t mode) {
    return ::mkdir(path.c_str(), mode);
}

int FileCalls::removeFolder(const std::filesystem::path& path) {
    return ::rmdir(path.c_str());
}

// A folder must be opened before it can be synced, so -1 can mean that either step failed.
int FileCalls::syncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return -1;
    const int synced = ::fsync(descriptor);
    // Closing may overwrite errno, so the sync's own cause is saved across it.
    const int cause = errno;
    ::close(descriptor);
    errno = cause;
    return synced;
}

int FileCalls::status(const std::filesystem::path& path, struct stat& status) {
    return ::lstat(path.c_str(), &status);
}

int FileCalls::status(int descriptor, struct stat& status) {
    return ::fstat(descriptor, &status);
}

int FileCalls::lock(int descriptor, int operation) {
    return ::flock(descriptor, operation);
}

FileKind kindOf(FileCalls& calls, const std::filesystem::path& path) {
    struct stat status {};
    // ENOTDIR means that a parent in the path is not a folder: with a plain file at "a", nothing
    // can stand at "a/b". Other failures, such as a denied search, do not prove absence and must
    // not be taken for it.
    if (calls.status(path, status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Unknown;
    if (S_ISREG(status.st_mode)) return FileKind::File;
    return S_ISDIR(status.st_mode) ? FileKind::Folder : FileKind::Other;
}

FileCalls& systemFileCalls() {
    // It holds nothing, so one serves every game in the process.
    static FileCalls calls;
    return calls;
}

void FileCalls::waitForLock(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}

}  // namespace engine
