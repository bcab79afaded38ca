/// A disk whose syncs wait until the test lets them go, and the test store's file, which a test may treat apart from
/// the game's.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>

#include "support/FaultyCalls.hpp"

namespace support {

/// Whether `path` is the test store's own file, or its draft: the store stands for another program, whose file calls
/// are not the game's.
inline bool isTestStoreFile(const std::filesystem::path& path) {
    return path.filename().string().starts_with("TestStore.json");
}

/// A disk whose syncs of files and folders, while held, wait until the test lets them go: as slow as the test wants,
/// on no clock. A sync that is held for longer than `kLongestHold` lets the hold go and is counted, so that a frame
/// that waits for it is found out rather than hung. Every other call goes to the system, and no lock is waited for.
class HeldSyncs final : public FaultyCalls {
public:
    static constexpr std::chrono::seconds kLongestHold{5};
    /// Whether the syncs of the file or folder at `path` are held. It may be asked on any thread.
    using Holds = std::function<bool(const std::filesystem::path& path)>;

    /// Holds the syncs that `holds` names: all of them when it is empty.
    explicit HeldSyncs(Holds holds = {})
        : FaultyCalls([](FileCall, const std::filesystem::path&) { return 0; }), holds_(std::move(holds)) {}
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
        await(pathOf(descriptor));
        return FaultyCalls::syncData(descriptor);
    }
    int syncFolder(const std::filesystem::path& folder) override {
        await(folder);
        return FaultyCalls::syncFolder(folder);
    }

private:
    void await(const std::filesystem::path& path) {
        if (holds_ && !holds_(path)) return;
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

    Holds holds_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    int waiting_ = 0;
    std::atomic<int> outwaited_ = 0;
};

}  // namespace support
