/// The wrapper of the web-analytics plug-in: it forwards every call, or drops it when the device lacks the plug-in.
#pragma once

#include "engine/device/Trackers.hpp"

namespace bvkit {

class BVCore;

class BVGoogleAnalytics final : public engine::WebTracker {
public:
    explicit BVGoogleAnalytics(BVCore& core);

    void newTracker(const std::string& propertyId) override { forward(&WebTracker::newTracker, propertyId); }
    void setScreenName(const std::string& name) override { forward(&WebTracker::setScreenName, name); }

    void sendViewHit() override { forward(&WebTracker::sendViewHit); }
    void sendEventHit(const std::string& category, const std::string& action, const std::optional<std::string>& label,
                      std::optional<double> value) override {
        forward(&WebTracker::sendEventHit, category, action, label, value);
    }
    void sendSocialHit(const std::string& network, const std::string& action,
                       const std::optional<std::string>& target) override {
        forward(&WebTracker::sendSocialHit, network, action, target);
    }
    void sendTimingHit(const std::string& category, double value, const std::string& name,
                       const std::string& label) override {
        forward(&WebTracker::sendTimingHit, category, value, name, label);
    }
    void sendPurchaseHit(const std::string& productId, double price, const std::string& currencyCode) override {
        forward(&WebTracker::sendPurchaseHit, productId, price, currencyCode);
    }
    void sendErrorHit(const std::string& description) override { forward(&WebTracker::sendErrorHit, description); }
    void dispatchLocalHits() override { forward(&WebTracker::dispatchLocalHits); }

    std::optional<bool> isDryRunEnabled() override { return plugin_ ? plugin_->isDryRunEnabled() : std::nullopt; }
    void setDryRun(bool enabled) override { forward(&WebTracker::setDryRun, enabled); }
    void setLocalDispatchPeriod(double seconds) override { forward(&WebTracker::setLocalDispatchPeriod, seconds); }
    void setAppOptOut(bool optOut) override { forward(&WebTracker::setAppOptOut, optOut); }
    void setSampleRate(double percent) override { forward(&WebTracker::setSampleRate, percent); }
    void setSessionTimeout(double timeout) override { forward(&WebTracker::setSessionTimeout, timeout); }

private:
    template <typename Operation, typename... Arguments>
    void forward(Operation operation, const Arguments&... arguments) {
        if (plugin_) (plugin_->*operation)(arguments...);
    }

    engine::WebTracker* plugin_;
};

}  // namespace bvkit
