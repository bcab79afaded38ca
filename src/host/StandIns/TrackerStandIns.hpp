/// The trackers of a desktop: nothing leaves the machine, and every hit goes to the journal.
#pragma once

#include "engine/device/Trackers.hpp"

namespace engine {
// A declaration is enough here, as the class only keeps a reference; the source file includes the
// full type.
class Log;
}

namespace host {

class Journal;

/// Error hits go to the log as well.
class WebTrackerStandIn final : public engine::WebTracker {
public:
    // Both are kept by reference and must outlive the tracker.
    WebTrackerStandIn(Journal& journal, engine::Log& log) : journal_(journal), log_(log) {}

    void newTracker(const std::string& propertyId) override;
    // Writes no entry by itself. The name holds for every later sendViewHit() until it is
    // replaced.
    void setScreenName(const std::string& name) override { screenName_ = name; }

    void sendViewHit() override;
    void sendEventHit(const std::string& category, const std::string& action, const std::optional<std::string>& label,
                      std::optional<double> value) override;
    void sendSocialHit(const std::string& network, const std::string& action,
                       const std::optional<std::string>& target) override;
    void sendTimingHit(const std::string& category, double value, const std::string& name,
                       const std::string& label) override;
    void sendPurchaseHit(const std::string& productId, double price, const std::string& currencyCode) override;
    void sendErrorHit(const std::string& description) override;
    void dispatchLocalHits() override;

    // The interface allows for an unknown state, but here there is always an answer: false until
    // setDryRun() says otherwise.
    std::optional<bool> isDryRunEnabled() override { return dryRun_; }
    void setDryRun(bool enabled) override;
    // This and the three setters below are only noted; no value is kept, and later hits are not
    // changed by them.
    void setLocalDispatchPeriod(double seconds) override;
    void setAppOptOut(bool optOut) override;
    void setSampleRate(double percent) override;
    void setSessionTimeout(double timeout) override;

private:
    Journal& journal_;
    engine::Log& log_;
    std::string screenName_;
    bool dryRun_ = false;
};

// Keeps no state of its own, so logEvent() writes its entry whether or not init() came first.
class UsageAnalyticsStandIn final : public engine::UsageAnalytics {
public:
    explicit UsageAnalyticsStandIn(Journal& journal) : journal_(journal) {}

    void init(const std::string& key) override;
    void logEvent(const std::string& name, const Parameters& parameters) override;

private:
    Journal& journal_;
};

// Like the usage analytics, it does not check that init() was called before a purchase is logged.
class AppTrackerStandIn final : public engine::AppTracker {
public:
    explicit AppTrackerStandIn(Journal& journal) : journal_(journal) {}

    void init(const std::string& developerKey, const std::string& appstoreID) override;
    // Answers true every time, so callers never see a failed purchase report on a desktop.
    bool logPurchase(const std::string& productId, double price, const std::string& currencyCode) override;

private:
    Journal& journal_;
};

}  // namespace host
