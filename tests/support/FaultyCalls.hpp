/// File calls that fail as a failing disk does: each call is first shown to a test's rule, which may make it fail with
/// the system's error number of its choice. The rest go on to the calls behind. Safe to call from any thread; the
/// rule is called under a lock, one call at a time.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "engine/core/FileCalls.hpp"

namespace support {

enum class FileCall {
    /// An open for reading alone.
    Open,
    /// An open that may write, make or cut the file.
    OpenToWrite,
    Read,
    ReadAt,
    Write,
    WriteAt,
    Truncate,
    SyncData,
    Close,
    Rename,
    Remove,
    MakeFolder,
    RemoveFolder,
    SyncFolder,
    Status,
};

/// "Rename", as a failure's message.
std::string nameOf(FileCall call);

class FaultyCalls : public engine::FileCalls {
public:
    /// Gives the error number that the call fails with, or 0 for one that is made, or `kShort` for a read or write
    /// that does half of what it is asked, or `kLost` for a write that tells it wrote all and wrote none, as a disk
    /// that loses what it is told. `path` is the file that the call is about: for a rename, where it goes to;
    /// for a call on an open file, the path it was opened with.
    using Rule = std::function<int(FileCall call, const std::filesystem::path& path)>;
    static constexpr int kShort = -1;
    static constexpr int kLost = -2;

    explicit FaultyCalls(Rule rule, engine::FileCalls& next = engine::systemFileCalls());

    int open(const std::filesystem::path& path, int flags, mode_t mode) override;
    ssize_t read(int descriptor, void* data, std::size_t size) override;
    ssize_t readAt(int descriptor, void* data, std::size_t size, off_t offset) override;
    ssize_t write(int descriptor, const void* data, std::size_t size) override;
    ssize_t writeAt(int descriptor, const void* data, std::size_t size, off_t offset) override;
    int truncate(int descriptor, off_t size) override;
    int syncData(int descriptor) override;
    int close(int descriptor) override;
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int remove(const std::filesystem::path& path) override;
    int makeFolder(const std::filesystem::path& path, mode_t mode) override;
    int removeFolder(const std::filesystem::path& path) override;
    int syncFolder(const std::filesystem::path& folder) override;
    int status(const std::filesystem::path& path, struct stat& status) override;
    int status(int descriptor, struct stat& status) override;
    /// Waits no time, as on the virtual clock, and counts it.
    void waitForLock(std::chrono::milliseconds time) override;

    /// Hears how long has been waited in all, after each wait.
    std::function<void(std::chrono::milliseconds)> onWait;

    /// How long the store has waited for a lock in all; a rule may ask.
    std::chrono::milliseconds waited() const { return std::chrono::milliseconds(waited_.load()); }

protected:
    /// The path that the file was opened with; empty for one that was not opened through these calls.
    std::filesystem::path pathOf(int descriptor);

private:
    /// The error number of the rule, set in `errno`; 0 for a call that is made.
    int fault(FileCall call, const std::filesystem::path& path);

    Rule rule_;
    engine::FileCalls& next_;
    mutable std::mutex mutex_;
    std::map<int, std::filesystem::path> open_;
    std::atomic<std::chrono::milliseconds::rep> waited_{0};
};

/// Files that the test makes read-only and writable again, as a user without root meets a data folder made read-only:
/// while `shut` is set, nothing that `within` names is opened to be written, made, renamed or removed (EACCES). What
/// is open already stays as it is.
struct ReadOnly {
    /// The paths that are shut; all of them when empty.
    std::function<bool(const std::filesystem::path& path)> within;
    std::atomic<bool> shut = false;
    /// How many calls were refused so far.
    std::atomic<int> refused = 0;

    /// For the file calls, which must not outlive it.
    FaultyCalls::Rule rule();
};

}  // namespace support
