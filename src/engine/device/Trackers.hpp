/// The services that collect usage figures. A device may lack any of them.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

/// The web-analytics tracker, the plug-in `BVNGoogleAnalytics`.
class WebTracker {
public:
    virtual ~WebTracker() = default;

    /// At most once, before any other call.
    virtual void newTracker(const std::string& propertyId) = 0;
    /// Names the screen of later view hits.
    virtual void setScreenName(const std::string& name) = 0;

    virtual void sendViewHit() = 0;
    virtual void sendEventHit(const std::string& category, const std::string& action,
                              const std::optional<std::string>& label, std::optional<double> value) = 0;
    virtual void sendSocialHit(const std::string& network, const std::string& action,
                               const std::optional<std::string>& target) = 0;
    virtual void sendTimingHit(const std::string& category, double value, const std::string& name,
                               const std::string& label) = 0;
    virtual void sendPurchaseHit(const std::string& productId, double price, const std::string& currencyCode) = 0;
    virtual void sendErrorHit(const std::string& description) = 0;
    /// Sends the hits that the tracker holds now.
    virtual void dispatchLocalHits() = 0;

    /// Nothing when there is no tracker to ask.
    virtual std::optional<bool> isDryRunEnabled() = 0;
    virtual void setDryRun(bool enabled) = 0;
    virtual void setLocalDispatchPeriod(double seconds) = 0;
    virtual void setAppOptOut(bool optOut) = 0;
    virtual void setSampleRate(double percent) = 0;
    virtual void setSessionTimeout(double timeout) = 0;
};

/// The platform's service for named events.
class UsageAnalytics {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~UsageAnalytics() = default;

    virtual void init(const std::string& key) = 0;
    virtual void logEvent(const std::string& name, const Parameters& parameters) = 0;
};

/// The install-attribution service, the plug-in `BVNAppTracker`.
class AppTracker {
public:
    virtual ~AppTracker() = default;

    virtual void init(const std::string& developerKey, const std::string& appstoreID) = 0;
    virtual bool logPurchase(const std::string& productId, double price, const std::string& currencyCode) = 0;
};

}  // namespace engine
