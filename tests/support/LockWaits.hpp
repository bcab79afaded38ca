/// The system's file calls, with the waits for a lock that another program holds on the virtual clock: they take no
/// time, and whoever holds the lock may hear how long has been waited in all.
#pragma once

#include <chrono>
#include <functional>

#include "engine/core/FileCalls.hpp"

namespace support {

class LockWaits : public engine::FileCalls {
public:
    void waitForLock(std::chrono::milliseconds time) override {
        waited_ += time;
        if (onWait) onWait(waited_);
    }

    std::chrono::milliseconds waited() const { return waited_; }

    std::function<void(std::chrono::milliseconds)> onWait;

private:
    std::chrono::milliseconds waited_{0};
};

}  // namespace support
