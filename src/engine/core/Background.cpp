/*
 * Counts running work under a mutex, so that a waiter can sleep until none is left, and reports a
 * thread that cannot be had as an empty result.
 */
#include "engine/core/Background.hpp"

#include <utility>

namespace engine {

std::optional<std::jthread> Background::startThread(std::function<void(std::stop_token)> work) {
    if (refusesThreads_) return std::nullopt;
    try {
        return std::jthread(std::move(work));
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

void Background::awaitIdle() {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return running_ == 0; });
}

void Background::begin() {
    const std::scoped_lock lock(mutex_);
    ++running_;
}

void Background::end() {
    const std::scoped_lock lock(mutex_);
    // Notifying under the lock keeps a destructor that waits for zero from destroying the
    // condition variable during this call.
    if (--running_ == 0) ended_.notify_all();
}

}  // namespace engine
