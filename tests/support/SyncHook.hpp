/// A hook before every sync that SQLite makes in this process: a slow disk for benchmarks, or a kill at a chosen
/// moment.
#pragma once

#include <functional>

namespace support {

/// While it lives, the databases that open go through it. One at a time.
class SyncHook {
public:
    /// `beforeSync` may run on any thread.
    explicit SyncHook(std::function<void()> beforeSync);
    /// Waits for the calls of `beforeSync` that are under way; files that are still open call it no more.
    ~SyncHook();
    SyncHook(const SyncHook&) = delete;
    SyncHook& operator=(const SyncHook&) = delete;
};

}  // namespace support
