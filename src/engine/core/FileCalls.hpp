/// The system calls on files, behind one seam: those that change files, and those that read them or ask what stands
/// at a path. A test can record the changes in order, to see what a power cut would leave on the disk, and fail any
/// call, to see what a failing disk leaves. Each answers as the system's call does: -1 with `errno` set when it fails.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>

#include <sys/stat.h>
#include <sys/types.h>

namespace engine {

class FileCalls {
public:
    virtual ~FileCalls() = default;

    virtual int open(const std::filesystem::path& path, int flags, mode_t mode);
    /// Reads up to `size` bytes at the file's position.
    virtual ssize_t read(int descriptor, void* data, std::size_t size);
    /// Reads up to `size` bytes at `offset`, where the file's position does not matter.
    virtual ssize_t readAt(int descriptor, void* data, std::size_t size, off_t offset);
    virtual ssize_t write(int descriptor, const void* data, std::size_t size);
    /// Writes at `offset`, where the file's position does not matter.
    virtual ssize_t writeAt(int descriptor, const void* data, std::size_t size, off_t offset);
    /// Cuts the file short at `size`, or extends it there with zeros.
    virtual int truncate(int descriptor, off_t size);
    /// Makes the file's data durable; its name, when new, is the folder's.
    virtual int syncData(int descriptor);
    virtual int close(int descriptor);
    virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to);
    /// A file; not a folder.
    virtual int remove(const std::filesystem::path& path);
    virtual int makeFolder(const std::filesystem::path& path, mode_t mode);
    /// An empty folder.
    virtual int removeFolder(const std::filesystem::path& path);
    /// Makes the changes to the folder's names durable: files made, renamed and removed in it.
    virtual int syncFolder(const std::filesystem::path& folder);
    /// What stands at `path`, without following a link.
    virtual int status(const std::filesystem::path& path, struct stat& status);
    /// What the open file is.
    virtual int status(int descriptor, struct stat& status);
    /// Takes or gives up an advisory lock on the open file or folder, as `flock` does with `operation`.
    virtual int lock(int descriptor, int operation);
    /// Waits that long before a file that another program has locked is tried again. A test on a virtual clock waits
    /// no time, or lets the lock go.
    virtual void waitForLock(std::chrono::milliseconds time);
};

/// The system's own calls.
FileCalls& systemFileCalls();

/// What stands at a path; a link counts as something other than a file or folder, whatever it points at.
enum class FileKind { Missing, File, Folder, Other, Unknown };

/// `Unknown` when the path's status cannot be had: `errno` says why.
FileKind kindOf(FileCalls& calls, const std::filesystem::path& path);

}  // namespace engine
