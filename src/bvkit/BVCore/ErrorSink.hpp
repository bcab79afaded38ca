/// Where the lower components report failures. The start-up connects it to the analytics channel's error hits.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bvkit {

class ErrorSink {
public:
    using Receiver = std::function<void(const std::string& description)>;

    /// Kept until a receiver is connected.
    void sendErrorHit(std::string description) {
        if (receiver_) {
            receiver_(description);
        } else {
            waiting_.push_back(std::move(description));
        }
    }

    /// Runs `work` with what it sends kept from the receiver, and gives that: the caller sends what it chooses of it.
    std::vector<std::string> keptDuring(const std::function<void()>& work) {
        std::vector<std::string> kept;
        Receiver receiver =
            std::exchange(receiver_, [&kept](const std::string& description) { kept.push_back(description); });
        try {
            work();
        } catch (...) {
            receiver_ = std::move(receiver);
            for (std::string& description : kept) {
                sendErrorHit(std::move(description));
            }
            throw;
        }
        receiver_ = std::move(receiver);
        return kept;
    }

    /// An empty receiver disconnects.
    void connect(Receiver receiver) {
        receiver_ = std::move(receiver);
        for (std::string& description : std::exchange(waiting_, {})) {
            sendErrorHit(std::move(description));
        }
    }

private:
    Receiver receiver_;
    std::vector<std::string> waiting_;
};

}  // namespace bvkit
