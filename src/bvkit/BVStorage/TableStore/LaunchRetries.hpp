/// The time that the launch's reads may spend in all trying again what they could not read: a database that another
/// program holds, a journal that cannot be completed yet, a record that fails to read. They decide whether the game
/// starts from the saves, or without them, with nothing of what is played stored.
#pragma once

#include <chrono>

#include "engine/core/FileCalls.hpp"

namespace bvkit {

/// How long the reads of the launch try again in all, for a lock or for a disk that fails.
inline constexpr std::chrono::milliseconds kLaunchRetryTime{2000};

/// The time that the launch's reads may still spend trying again, shared by the store's databases and records.
class LaunchRetries {
public:
    explicit LaunchRetries(engine::FileCalls& calls) : calls_(calls) {}

    bool isLaunching() const { return launching_; }
    /// Waits a moment of the time that is left, and gives whether there was any.
    bool waitAMoment();
    /// What is left goes unused: later uses wait as briefly as a frame allows.
    void end() { launching_ = false; }

private:
    engine::FileCalls& calls_;
    std::chrono::milliseconds left_ = kLaunchRetryTime;
    bool launching_ = true;
};

}  // namespace bvkit
