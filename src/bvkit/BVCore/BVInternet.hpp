/// Asks the network once whether it is there. While it exists, web popups on the simulator are placeholders.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bvkit/BVCore/Vocabulary.hpp"

namespace engine {
class WebPopup;
}

namespace bvkit {

class BVCore;

struct BVInternetConfig {
    std::string probeAddress = "https://www.example.com/";
};

class BVInternet {
public:
    explicit BVInternet(BVCore& core, const BVInternetConfig& config = {});
    ~BVInternet();

    /// Nothing until the probe has answered; then it never changes.
    std::optional<bool> internet() const { return internet_; }

    /// Calls one of the two and gives `internet`. Before the answer the pair waits; the newest is served first.
    std::optional<bool> executeIfInternet(Callback onConnection, Callback onNoConnection = {});

private:
    struct Waiting {
        Callback onConnection;
        Callback onNoConnection;
    };

    void answer(bool connected);

    BVCore& core_;
    std::optional<bool> internet_;
    std::vector<Waiting> waiting_;
    /// The device's own, while the placeholder stands in for it.
    std::shared_ptr<engine::WebPopup> replacedWebPopup_;
    Lifetime lifetime_;
};

}  // namespace bvkit
