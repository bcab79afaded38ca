/// "BVAnalytics-v1", the first analytics component: it logs each hit, and each unhandled error, as one flat event of
/// the usage-analytics service.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Subscription.hpp"

namespace engine {
class UsageAnalytics;
}

namespace bvkit {

class BVCore;

/// For as long as it is loaded, every user of the device's service logs through it: a failure never reaches the caller,
/// and a debug build only prints.
class BVAnalyticsV1 {
public:
    /// Throws when the loader has no `BVAnalyticsConfig`.
    explicit BVAnalyticsV1(BVCore& core);
    ~BVAnalyticsV1();

    /// Logs "category-action-label-value", without the parts that are absent.
    void sendEventHit(const std::string& category, const std::string& action,
                      const std::optional<std::string>& label = {}, std::optional<double> value = {});
    void sendSocialHit(const std::string& network, const std::string& action,
                       const std::optional<std::string>& target = {}) {
        sendEventHit(network, action, target);
    }

private:
    BVCore& core_;
    /// The device's own service, given back when this goes.
    std::shared_ptr<engine::UsageAnalytics> replaced_;
    std::shared_ptr<engine::UsageAnalytics> service_;
    engine::Subscription unhandledErrors_;
};

}  // namespace bvkit
