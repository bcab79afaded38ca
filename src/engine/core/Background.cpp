#include "engine/core/Background.hpp"

namespace engine {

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
    if (--running_ == 0) ended_.notify_all();
}

}  // namespace engine
