/*
 * Puts a guarding wrapper in the place of the device's usage-analytics service and sends hits
 * through it. The constructor reads the configuration, wraps the service it finds, initialises the
 * wrapper with the key of the current store, subscribes to unhandled errors and last registers the
 * wrapper with the device; the destructor hands the former service back. Hits and unhandled errors
 * both end in the wrapper's logEvent.
 */
#include "bvkit/old/BVAnalyticsV1.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "bvkit/BVAnalytics/BVAnalyticsConfig.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Trackers.hpp"

namespace bvkit {
namespace {

using engine::UsageAnalytics;

class GuardedService final : public UsageAnalytics {
public:
    /// Silent without a `service`.
    GuardedService(BVCore& core, UsageAnalytics* service) : core_(core), service_(service) {}

    void init(const std::string& key) override {
        if (service_) service_->init(key);
    }

    void logEvent(const std::string& name, const Parameters& parameters) override {
        if (core_.config.debug) {
            core_.print(fmt::format("{} {}", name, parameters));
        } else if (service_ && !tryLog(name, parameters)) {
            // A failed event leaves its name under this fixed event. The result is ignored, so an
            // exception on this second attempt ends here too.
            tryLog("analyticsError", {{"event", name}});
        }
    }

private:
    bool tryLog(const std::string& name, const Parameters& parameters) {
        try {
            service_->logEvent(name, parameters);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    BVCore& core_;
    UsageAnalytics* service_;
};

// The first flag set wins, in the order google, apple, amazon. With none set the key is empty, and
// the constructor skips init.
std::string keyOfStore(const PerStore<std::string>& keys, const BVStore& flags) {
    if (flags.google) return keys.google;
    if (flags.apple) return keys.apple;
    return flags.amazon ? keys.amazon : "";
}

}  // namespace

BVAnalyticsV1::BVAnalyticsV1(BVCore& core) : core_(core) {
    core.print("Using old analytics !!!");
    const auto* config = core.loader.require<BVAnalyticsConfig>(core.config.libConfigPath + "BVAnalyticsConfig");
    engine::require(config != nullptr, "ERROR : BVAnalytics-v1 - BVAnalyticsConfig not found!");

    engine::Device& device = core.runtime.device();
    const bool onDevice = core.platform.ios || core.platform.android;
    // On other platforms the wrapper gets a null service, so an event is printed in debug and
    // otherwise dropped.
    service_ = std::make_shared<GuardedService>(core, onDevice ? device.find<UsageAnalytics>() : nullptr);
    if (const std::string key = keyOfStore(config->legacyKey, core.config.store); !key.empty()) service_->init(key);

    unhandledErrors_ = core.runtime.loop().subscribe<engine::UnhandledErrorEvent>([this](const auto& error) {
        service_->logEvent("lumoraError", {{"error", error.errorMessage}, {"stackTrace", error.stackTrace}});
    });
    // The lookup above must come before this, or the wrapper would find itself. It holds only a
    // raw pointer to the old service, which replaced_ keeps alive.
    replaced_ = device.provide<UsageAnalytics>(service_);
}

BVAnalyticsV1::~BVAnalyticsV1() {
    core_.runtime.device().provide<UsageAnalytics>(std::move(replaced_));
}

void BVAnalyticsV1::sendEventHit(const std::string& category, const std::string& action,
                                 const std::optional<std::string>& label, std::optional<double> value) {
    // "shop" and "buy" with the label "coins" give "shop-buy-coins". A label that is present but
    // empty still adds its hyphen: "shop-buy-".
    std::string name = category + "-" + action;
    if (label) name += "-" + *label;
    if (value) name += "-" + engine::toText(*value);
    service_->logEvent(name, {});
}

}  // namespace bvkit
