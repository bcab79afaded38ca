/*
 * Runs a replaceable callback before each sync of data or of a folder, then hands the sync to the
 * system's calls and returns their result.
 */
#include "support/SyncHook.hpp"

#include <utility>

namespace support {

void SyncHook::hook(std::function<void()> beforeSync) {
    const std::scoped_lock lock(mutex_);
    beforeSync_ = std::move(beforeSync);
}

int SyncHook::syncData(int descriptor) {
    callHook();
    return engine::FileCalls::syncData(descriptor);
}

int SyncHook::syncFolder(const std::filesystem::path& folder) {
    callHook();
    return engine::FileCalls::syncFolder(folder);
}

void SyncHook::callHook() {
    std::function<void()> current;
    {
        // Copied under the lock but called outside it, so a hook may replace itself without
        // deadlock.
        const std::scoped_lock lock(mutex_);
        current = beforeSync_;
    }
    if (current) current();
}

}  // namespace support
