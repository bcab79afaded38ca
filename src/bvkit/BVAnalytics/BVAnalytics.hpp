/// The one channel through which usage and failures are reported. It also turns unhandled errors, and whatever reaches
/// the error sink, into error hits.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bvkit/BVAnalytics/BVAnalyticsConfig.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/device/Trackers.hpp"

namespace engine {
struct HttpResponse;
}

namespace bvkit {

class BVCore;
class BVSettingsFile;
class OpenReporter;
struct SamplingRates;

struct HitDetails {
    std::optional<std::string> label;
    std::optional<double> value;
};

/// By category, then by action.
using MultipleHits = std::map<std::string, std::map<std::string, HitDetails>>;

/// View, event, social and timing hits are sampled: once the sampling file has arrived, an installation that was not
/// drawn sends none. Everything else always goes out.
class BVAnalytics {
public:
    BVAnalytics(BVCore& core, BVSettingsFile& settings, const BVAnalyticsConfig& config);
    ~BVAnalytics();

    /// Names the current screen and sends its view hit.
    void setScreenName(const std::string& name);
    void pushScreenName(const std::string& name);
    /// Removes the topmost occurrence. When that was the top, the screen below becomes the current one.
    void popScreenName(const std::string& name);
    void setGameLevel(int level);
    void setGameLevel(int pack, int level);

    void sendViewHit();
    void sendEventHit(const std::string& category, const std::string& action,
                      const std::optional<std::string>& label = {}, std::optional<double> value = {});
    void sendMultipleHits(const MultipleHits& hits);
    void sendSocialHit(const std::string& network, const std::string& action,
                       const std::optional<std::string>& target = {});
    void sendTimingHit(const std::string& category, double value, const std::string& name, const std::string& label);

    /// The multiples of `step` up to `maxValue`.
    static std::vector<double> buildSegments(double step, double maxValue);
    /// An event hit whose label is "<10", "10~20" or ">20" for the ascending `segments` 10 and 20.
    void sendSegmentedValueHit(const std::string& category, const std::string& action, std::span<const double> segments,
                               double value);

    void sendErrorHit(const std::string& description) { tracker_->sendErrorHit(description); }
    void sendPurchaseHit(const std::string& productId, double price, const std::string& currencyCode) {
        tracker_->sendPurchaseHit(productId, price, currencyCode);
    }
    /// An event of the usage-analytics service.
    void logEvent(const std::string& name, const engine::UsageAnalytics::Parameters& parameters = {});

    void dispatchLocalHits() { tracker_->dispatchLocalHits(); }
    std::optional<bool> isDryRunEnabled() { return tracker_->isDryRunEnabled(); }
    void setDryRun(bool enabled) { tracker_->setDryRun(enabled); }
    void setLocalDispatchPeriod(double seconds) { tracker_->setLocalDispatchPeriod(seconds); }
    void setAppOptOut(bool optOut) { tracker_->setAppOptOut(optOut); }
    void setSampleRate(double percent) { tracker_->setSampleRate(percent); }
    void setSessionTimeout(double timeout) { tracker_->setSessionTimeout(timeout); }

private:
    void startTracker(const BVAnalyticsConfig& config);
    void startUsageAnalytics(const BVAnalyticsConfig& config);
    void applySampling(const engine::HttpResponse& reply, const std::optional<SamplingRates>& rates);
    /// An installation keeps its draw for as long as the rate stays the same.
    bool isDrawnAt(double rate);

    BVCore& core_;
    BVSettingsFile& settings_;
    std::unique_ptr<engine::WebTracker> tracker_;
    bool logsEvents_ = false;
    std::unique_ptr<OpenReporter> openReporter_;
    std::vector<std::string> screenNamesStack_;
    bool collectingHits_ = true;
    engine::Subscription unhandledErrors_;
    engine::Lifetime lifetime_;
};

}  // namespace bvkit
