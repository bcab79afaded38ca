/// The tracker of debug builds: it prints each call and sends nothing.
#pragma once

#include <string_view>

#include "engine/device/Trackers.hpp"

namespace engine {
// The header holds the log by reference only, so this declaration is enough; the implementation
// includes the full type.
class Log;
}

namespace bvkit {

// Takes the place of any engine::WebTracker. Its one member is the log, so two trackers on the
// same log behave alike.
class PrintingTracker final : public engine::WebTracker {
public:
    // Keeps a reference, so the log must outlive the tracker.
    explicit PrintingTracker(engine::Log& log) : log_(log) {}

    void newTracker(const std::string& propertyId) override;
    void setScreenName(const std::string& name) override;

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

    std::optional<bool> isDryRunEnabled() override;
    void setDryRun(bool enabled) override;
    void setLocalDispatchPeriod(double seconds) override;
    void setAppOptOut(bool optOut) override;
    void setSampleRate(double percent) override;
    // Does nothing, not even print, so a session timeout leaves no trace in the log.
    void setSessionTimeout(double /*timeout*/) override {}

private:
    // Can be const because it changes the log behind the reference, not the tracker.
    void print(std::string_view line) const;

    engine::Log& log_;
};

}  // namespace bvkit
