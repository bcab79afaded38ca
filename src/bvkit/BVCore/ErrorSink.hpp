/// Where the lower components report failures. The start-up connects it to the analytics channel's error hits. Hits
/// may be sent from any thread; the receiver is called on the thread that sends.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace bvkit {

class ErrorSink {
public:
    using Receiver = std::function<void(const std::string& description)>;

    /// Kept until a receiver is connected.
    void sendErrorHit(std::string description) {
        std::unique_lock lock(mutex_);
        if (const auto keeping = keeping_.find(std::this_thread::get_id()); keeping != keeping_.end()) {
            keeping->second->push_back(std::move(description));
            return;
        }
        if (!receiver_) {
            waiting_.push_back(std::move(description));
            return;
        }
        const Receiver receiver = receiver_;
        lock.unlock();
        receiver(description);
    }

    /// Runs `work` with what it sends kept from the receiver, and gives that: the caller sends what it chooses of it.
    /// What other threads send meanwhile goes on as ever. Should `work` throw, what it sent is sent on.
    std::vector<std::string> keptDuring(const std::function<void()>& work) {
        std::vector<std::string> kept;
        std::vector<std::string>* const outer = keep(&kept);
        try {
            work();
        } catch (...) {
            keep(outer);
            for (std::string& description : kept) {
                sendErrorHit(std::move(description));
            }
            throw;
        }
        keep(outer);
        return kept;
    }

    /// An empty receiver disconnects.
    void connect(Receiver receiver) {
        std::vector<std::string> waiting;
        {
            const std::scoped_lock lock(mutex_);
            receiver_ = std::move(receiver);
            waiting = std::exchange(waiting_, {});
        }
        for (std::string& description : waiting) {
            sendErrorHit(std::move(description));
        }
    }

private:
    /// Keeps what this thread sends in `kept`, or sends it on when null; gives where it was kept before.
    std::vector<std::string>* keep(std::vector<std::string>* kept) {
        const std::scoped_lock lock(mutex_);
        const std::thread::id thread = std::this_thread::get_id();
        const auto found = keeping_.find(thread);
        std::vector<std::string>* const before = found == keeping_.end() ? nullptr : found->second;
        if (kept) {
            keeping_[thread] = kept;
        } else {
            keeping_.erase(thread);
        }
        return before;
    }

    std::mutex mutex_;
    Receiver receiver_;
    std::vector<std::string> waiting_;
    /// Where each thread inside `keptDuring` keeps what it sends.
    std::map<std::thread::id, std::vector<std::string>*> keeping_;
};

}  // namespace bvkit
