/// Work off the frame's thread, such as the table store's commits and the decoding of long replies. Each piece runs on
/// a thread of its own; when the system has no thread to give, it runs at the first wait for its result instead, on
/// the waiting thread: later, but nothing is lost.
#pragma once

#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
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
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        std::future<Result> result = task->get_future();
        if (!refusesThreads_) {
            begin();
            try {
                // What the work holds is let go before it counts as ended.
                std::thread([this, task]() mutable {
                    (*task)();
                    task.reset();
                    end();
                }).detach();
                return result;
            } catch (const std::system_error&) {
                end();
            }
        }
        return std::async(std::launch::deferred, [task, result = std::move(result)]() mutable {
            (*task)();
            return result.get();
        });
    }

    /// Blocks until the work that has a thread has ended and its result is ready, and leaves its results to their
    /// owners; for runs on a virtual clock, whose answers must not depend on how fast the disk or the processor is.
    void awaitIdle();

    /// While set, no thread is started, as on a system that has none left; for tests.
    void refuseThreads(bool refuse) { refusesThreads_ = refuse; }

private:
    void begin();
    void end();

    std::mutex mutex_;
    std::condition_variable ended_;
    int running_ = 0;
    bool refusesThreads_ = false;
};

/// Whether `get` gives the result at once: the work has ended, or it had no thread and runs inside `get`.
template <typename Result>
bool isReady(const std::future<Result>& result) {
    return result.valid() && result.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

}  // namespace engine
