/// The system's file calls with a hook before every sync of a file's data or of a folder's names, the databases' too:
/// a slow disk for benchmarks, or a kill at a chosen moment. A wait for a lock takes no time, as on the virtual clock.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>

#include "engine/core/FileCalls.hpp"

namespace support {

/// The session's file calls, which it must outlive.
class SyncHook final : public engine::FileCalls {
public:
    /// `beforeSync` may run on any thread.
    explicit SyncHook(std::function<void()> beforeSync = {}) : beforeSync_(std::move(beforeSync)) {}

    /// Replaces the hook, from the next sync on; none leaves the syncs alone.
    void hook(std::function<void()> beforeSync);

    int syncData(int descriptor) override;
    int syncFolder(const std::filesystem::path& folder) override;
    void waitForLock(std::chrono::milliseconds /*time*/) override {}

private:
    void callHook();

    std::mutex mutex_;
    std::function<void()> beforeSync_;
};

}  // namespace support
