/// Work off the frame's thread, such as the table store's commits and the network's transfers. Each piece runs on a
/// thread of its own. When the system has no thread to give, a piece of work runs at the first wait for its result
/// instead, on the waiting thread: later, but nothing is lost; the owner of a lasting thread does its work itself.
#pragma once

#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace engine {

class Background {
public:
    Background() = default;
    /// Waits for the work under way.
    ~Background() { awaitIdle(); }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    template <typename Result>
    std::future<Result> start(std::function<Result()> work) {
        auto job = std::make_shared<std::function<Result()>>(std::move(work));
        if (!refusesThreads_) {
            auto promise = std::make_shared<std::promise<Result>>();
            std::future<Result> result = promise->get_future();
            begin();
            try {
                std::thread([this, promise, job]() mutable {
                    keep(*promise, *job);
                    // What the work holds goes with it, here rather than on the thread that takes the result.
                    job.reset();
                    promise.reset();
                    end();
                }).detach();
                return result;
            } catch (const std::system_error&) {
                end();
            }
        }
        return std::async(std::launch::deferred, [job] { return (*job)(); });
    }

    /// A thread for work that lasts as long as its owner, which asks it to stop and joins it; none when the system has
    /// none to give, and then the owner does the work itself. `awaitIdle` does not wait for it.
    std::optional<std::jthread> startThread(std::function<void(std::stop_token)> work);

    /// Blocks until the work that has a thread has ended and its result is ready, and leaves its results to their
    /// owners; for runs on a virtual clock, whose answers must not depend on how fast the disk or the processor is.
    void awaitIdle();

    /// While set, no thread is started, as on a system that has none left; for tests.
    void refuseThreads(bool refuse) { refusesThreads_ = refuse; }

private:
    template <typename Result>
    static void keep(std::promise<Result>& promise, const std::function<Result()>& work) {
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
                promise.set_value();
            } else {
                promise.set_value(work());
            }
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
    }

    void begin();
    void end();

    std::mutex mutex_;
    std::condition_variable ended_;
    int running_ = 0;
    bool refusesThreads_ = false;
};

/// Whether `get` gives the result at once: the work has ended, or it had no thread and runs inside `get`. For a
/// `std::future` or a `std::shared_future`.
template <typename Future>
bool isReady(const Future& result) {
    return result.valid() && result.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

}  // namespace engine
