/// File calls of a disk that misbehaves while a test says so: a folder that the user may not write, or syncs that wait
/// until the test lets them go. Both pass everything else to the system, and wait for no lock.
#pragma once

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>

#include <fcntl.h>

#include "engine/core/FileCalls.hpp"

namespace support {

/// What a user without root meets in a data folder made read-only: no file is opened to be written, made, renamed or
/// removed there. Whatever is open already stays as it is.
class RefusedWrites final : public engine::FileCalls {
public:
    /// Whether a change to the file at `path` is refused; none when empty. It may be asked on any thread.
    using Refuses = std::function<bool(const std::filesystem::path& path)>;

    /// Refuses every change while set.
    void refuseAll(bool refuse) {
        setRefuses(refuse ? Refuses([](const std::filesystem::path&) { return true; }) : Refuses());
    }
    void setRefuses(Refuses refuses) {
        const std::scoped_lock lock(mutex_);
        refuses_ = std::move(refuses);
    }
    /// How many calls were refused so far.
    int refused() const { return refused_; }

    int open(const std::filesystem::path& path, int flags, mode_t mode) override {
        const bool writes = (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
        return writes && refuses(path) ? refuse() : engine::FileCalls::open(path, flags, mode);
    }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return refuses(from) || refuses(to) ? refuse() : engine::FileCalls::rename(from, to);
    }
    int remove(const std::filesystem::path& path) override {
        return refuses(path) ? refuse() : engine::FileCalls::remove(path);
    }
    int makeFolder(const std::filesystem::path& path, mode_t mode) override {
        return refuses(path) ? refuse() : engine::FileCalls::makeFolder(path, mode);
    }
    int removeFolder(const std::filesystem::path& path) override {
        return refuses(path) ? refuse() : engine::FileCalls::removeFolder(path);
    }
    void waitForLock(std::chrono::milliseconds /*time*/) override {}

private:
    bool refuses(const std::filesystem::path& path) {
        const std::scoped_lock lock(mutex_);
        return refuses_ && refuses_(path);
    }
    int refuse() {
        ++refused_;
        errno = EACCES;
        return -1;
    }

    std::mutex mutex_;
    Refuses refuses_;
    std::atomic<int> refused_ = 0;
};

/// Whether `path` is the test store's own file, or its draft: the store stands for another program, whose file calls
/// are not the game's.
inline bool isTestStoreFile(const std::filesystem::path& path) {
    return path.filename().string().starts_with("TestStore.json");
}

/// The system's file calls, which know the open files whose paths `picks` names.
class PickedFiles : public engine::FileCalls {
public:
    /// It may be asked on any thread.
    using Picks = std::function<bool(const std::filesystem::path& path)>;

    explicit PickedFiles(Picks picks) : picks_(std::move(picks)) {}

    int open(const std::filesystem::path& path, int flags, mode_t mode) override {
        const int descriptor = engine::FileCalls::open(path, flags, mode);
        const std::scoped_lock lock(mutex_);
        if (descriptor >= 0 && picks_ && picks_(path)) picked_.insert(descriptor);
        return descriptor;
    }
    int close(int descriptor) override {
        {
            const std::scoped_lock lock(mutex_);
            picked_.erase(descriptor);
        }
        return engine::FileCalls::close(descriptor);
    }

protected:
    bool isPicked(int descriptor) {
        const std::scoped_lock lock(mutex_);
        return picked_.contains(descriptor);
    }

private:
    Picks picks_;
    std::mutex mutex_;
    std::set<int> picked_;
};

/// A disk whose syncs of files and folders, while held, wait until the test lets them go: as slow as the test wants,
/// on no clock. A sync that is held for longer than `kLongestHold` lets the hold go and is counted, so that a frame
/// that waits for it is found out rather than hung.
class HeldSyncs final : public PickedFiles {
public:
    static constexpr std::chrono::seconds kLongestHold{5};

    /// The syncs of the files that `passes` names go by.
    explicit HeldSyncs(Picks passes = {}) : PickedFiles(std::move(passes)) {}
    ~HeldSyncs() override { release(); }

    void hold() {
        const std::scoped_lock lock(mutex_);
        held_ = true;
    }
    void release() {
        {
            const std::scoped_lock lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }
    /// Whether a sync comes to the hold within `kLongestHold`, on the thread that makes it.
    bool awaitSync() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kLongestHold, [this] { return waiting_ > 0; });
    }
    /// The syncs that outwaited the hold.
    int outwaited() const { return outwaited_; }

    int syncData(int descriptor) override {
        if (!isPicked(descriptor)) await();
        return engine::FileCalls::syncData(descriptor);
    }
    int syncFolder(const std::filesystem::path& folder) override {
        await();
        return engine::FileCalls::syncFolder(folder);
    }
    void waitForLock(std::chrono::milliseconds /*time*/) override {}

private:
    void await() {
        std::unique_lock lock(mutex_);
        if (!held_) return;
        ++waiting_;
        changed_.notify_all();
        if (!changed_.wait_for(lock, kLongestHold, [this] { return !held_; })) {
            ++outwaited_;
            held_ = false;
        }
        --waiting_;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    int waiting_ = 0;
    std::atomic<int> outwaited_ = 0;
};

}  // namespace support
