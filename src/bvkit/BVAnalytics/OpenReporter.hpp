/// Reports how the application was opened: from a notification, and after how many days, or by another one's link.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "bvkit/BVCore/BVTimer.hpp"
#include "engine/core/Events.hpp"

namespace engine {
struct NotificationEvent;
}

namespace bvkit {

class BVCore;
class BVSettingsFile;

class OpenReporter {
public:
    using SendHit = std::function<void(const std::string& category, const std::string& action,
                                       const std::optional<std::string>& label)>;

    OpenReporter(BVCore& core, BVSettingsFile& settings, SendHit sendHit);

private:
    void onSystemEvent(const engine::SystemEvent& event);
    void reportNotification(const engine::NotificationEvent& event);
    void reportLink(const std::string& url);

    BVCore& core_;
    BVSettingsFile& settings_;
    SendHit sendHit_;
    TimerControls timers_;
    engine::Subscription notifications_;
    engine::Subscription systemEvents_;
};

}  // namespace bvkit
