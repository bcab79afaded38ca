/// Registers the device with a push service, and opens the links that its alerts carry.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Json.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Subscription.hpp"

namespace engine {
struct NotificationEvent;
}

namespace bvkit {

class BVCore;

struct BVPushConfig {
    /// Scheme and host of the service. Without one the device is not registered.
    std::string url;
    std::string appKey;
    std::string appSecret;
    /// What a link phrase is appended to. Without one, phrases open nothing.
    std::string linkBaseURL;
    /// Finds the link phrase in an alert; in ECMAScript's syntax.
    std::string linkRegex = "[Tt][Rr][Yy] [^[:punct:]]*";

    /// From the build's settings.
    static BVPushConfig read(const engine::Json& settings);
};

class BVPush {
public:
    /// Hears the device's notifications for as long as it lives.
    BVPush(BVCore& core, BVPushConfig config);

    /// Opens its link; a player who is in the game is asked first.
    void receivedNotification(const engine::NotificationEvent& notification);

private:
    void registerDevice(const std::string& token) const;
    void openLinkIn(const std::string& alert) const;
    std::optional<std::string> linkIn(const std::string& alert) const;

    BVCore& core_;
    BVPushConfig config_;
    engine::Subscription notifications_;
    engine::Lifetime lifetime_;
};

}  // namespace bvkit
