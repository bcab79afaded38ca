/// The time that the launch's reads may wait in all for the table store's databases while another program holds them:
/// they decide whether the game starts from the saves, or afresh with nothing of what is played stored.
#pragma once

#include <chrono>

#include "engine/core/FileCalls.hpp"

namespace bvkit {

/// How long the reads of the launch wait for the store's databases in all, when another program holds them.
inline constexpr std::chrono::milliseconds kLaunchLockWait{2000};

/// The time that the launch's reads may still wait for a lock, shared by the store's databases.
class LaunchLockWaits {
public:
    explicit LaunchLockWaits(engine::FileCalls& calls) : calls_(calls) {}

    bool isLaunching() const { return launching_; }
    /// Waits a moment of the time that is left, and gives whether there was any.
    bool waitAMoment();
    /// What is left goes unused: later uses wait as briefly as a frame allows.
    void end() { launching_ = false; }

private:
    engine::FileCalls& calls_;
    std::chrono::milliseconds left_ = kLaunchLockWait;
    bool launching_ = true;
};

}  // namespace bvkit
