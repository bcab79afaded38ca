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
