/// Keeps a listener registered for as long as it is held.
#pragma once

#include <functional>
#include <utility>

namespace engine {

/// May outlive what it listens to.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
    Subscription(Subscription&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            end_ = std::exchange(other.end_, nullptr);
        }
        return *this;
    }
    ~Subscription() { reset(); }

    explicit operator bool() const { return end_ != nullptr; }

    /// Removes the listener now.
    void reset() {
        if (const auto end = std::exchange(end_, nullptr)) end();
    }

    /// Leaves the listener in place for as long as what it listens to lives.
    void release() { end_ = nullptr; }

private:
    std::function<void()> end_;
};

}  // namespace engine
