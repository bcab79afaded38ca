/*
 * Turns tracker calls into journal entries, with a name for the kind of call and JSON fields for
 * its arguments. The web tracker's settings share the entry name "tracker" and are told apart by
 * their field, while hits have names of their own. Keys given to an init() are registered with the
 * journal as secrets before the start is noted.
 */
#include "host/StandIns/TrackerStandIns.hpp"

#include "engine/core/Log.hpp"
#include "host/StandIns/Journal.hpp"

namespace host {
namespace {

using engine::Json;

// Tests for presence, not for truth: a label of "" or a value of 0 is kept, and only an empty
// optional becomes null. The field itself stays in the entry either way.
template <typename T>
Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json();
}

// Shared by both trackers that report purchases, so their entries have the same fields.
Json purchase(const std::string& productId, double price, const std::string& currencyCode) {
    return {{"productId", productId}, {"price", price}, {"currency", currencyCode}};
}

}  // namespace

void WebTrackerStandIn::newTracker(const std::string& propertyId) {
    journal_.add("tracker", {{"propertyId", propertyId}});
}

// Reports the name last given to setScreenName(), or an empty one if there was none.
void WebTrackerStandIn::sendViewHit() {
    journal_.add("screen", {{"name", screenName_}});
}

void WebTrackerStandIn::sendEventHit(const std::string& category, const std::string& action,
                                     const std::optional<std::string>& label, std::optional<double> value) {
    journal_.add("hit",
                 {{"category", category}, {"action", action}, {"label", orNull(label)}, {"value", orNull(value)}});
}

void WebTrackerStandIn::sendSocialHit(const std::string& network, const std::string& action,
                                      const std::optional<std::string>& target) {
    journal_.add("socialHit", {{"network", network}, {"action", action}, {"target", orNull(target)}});
}

void WebTrackerStandIn::sendTimingHit(const std::string& category, double value, const std::string& name,
                                      const std::string& label) {
    journal_.add("timingHit", {{"category", category}, {"value", value}, {"name", name}, {"label", label}});
}

void WebTrackerStandIn::sendPurchaseHit(const std::string& productId, double price, const std::string& currencyCode) {
    journal_.add("purchaseHit", purchase(productId, price, currencyCode));
}

void WebTrackerStandIn::sendErrorHit(const std::string& description) {
    journal_.add("errorHit", {{"text", description}});
    // The log is a separate output, so the text passes through the journal's mask before it is
    // printed.
    log_.print("Error hit: " + journal_.masked(description));
}

// No hits are waiting, since each was written when it was sent; only the request is noted.
void WebTrackerStandIn::dispatchLocalHits() {
    journal_.add("tracker", {{"dispatch", true}});
}

void WebTrackerStandIn::setDryRun(bool enabled) {
    // Kept as well as noted, because isDryRunEnabled() answers from it. Hits are written whatever
    // its value.
    dryRun_ = enabled;
    journal_.add("tracker", {{"dryRun", enabled}});
}

void WebTrackerStandIn::setLocalDispatchPeriod(double seconds) {
    journal_.add("tracker", {{"dispatchPeriod", seconds}});
}

void WebTrackerStandIn::setAppOptOut(bool optOut) {
    journal_.add("tracker", {{"optOut", optOut}});
}

void WebTrackerStandIn::setSampleRate(double percent) {
    journal_.add("tracker", {{"sampleRate", percent}});
}

void WebTrackerStandIn::setSessionTimeout(double timeout) {
    journal_.add("tracker", {{"sessionTimeout", timeout}});
}

void UsageAnalyticsStandIn::init(const std::string& key) {
    // Comes before the entry, so that the mask is in place from the first one on.
    journal_.maskSecret(key);
    journal_.add("usageStart");
}

void UsageAnalyticsStandIn::logEvent(const std::string& name, const Parameters& parameters) {
    journal_.add("usageEvent", {{"name", name}, {"parameters", parameters}});
}

void AppTrackerStandIn::init(const std::string& developerKey, const std::string& appstoreID) {
    journal_.maskSecret(developerKey);
    journal_.add("attributionStart", {{"appstoreID", appstoreID}});
}

bool AppTrackerStandIn::logPurchase(const std::string& productId, double price, const std::string& currencyCode) {
    journal_.add("attributedPurchase", purchase(productId, price, currencyCode));
    // Nothing is sent that could fail.
    return true;
}

}  // namespace host
