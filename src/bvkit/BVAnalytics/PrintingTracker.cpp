/*
 * Writes a line to the log for each tracker call implemented here, in place of sending a hit. Each
 * method turns its arguments into one text and hands it to print, which adds the common prefix and
 * passes it to the log. Nothing is remembered between calls, so they may come in any order and no
 * setter changes a later answer.
 */
#include "bvkit/BVAnalytics/PrintingTracker.hpp"

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"

namespace bvkit {

using engine::toText;

void PrintingTracker::newTracker(const std::string& propertyId) {
    print("Creating new tracker with id: " + propertyId);
}

void PrintingTracker::setScreenName(const std::string& name) {
    print("Setting screen name: " + name);
}

void PrintingTracker::sendViewHit() {
    print("Sending view hit");
}

void PrintingTracker::sendEventHit(const std::string& category, const std::string& action,
                                   const std::optional<std::string>& label, std::optional<double> value) {
    // A missing label or value reads "nil"; the value is tested for presence, so a value of 0
    // still appears as a number.
    print(fmt::format("Sending event hit {}, {}, {}, {}", category, action, label.value_or("nil"),
                      value ? toText(*value) : "nil"));
}

void PrintingTracker::sendSocialHit(const std::string& network, const std::string& action,
                                    const std::optional<std::string>& target) {
    print(fmt::format("Sending social hit {}, {}, {}", network, action, target.value_or("nil")));
}

void PrintingTracker::sendTimingHit(const std::string& category, double value, const std::string& name,
                                    const std::string& label) {
    print(fmt::format("Sending timing hit {}, {}, {}, {}", category, toText(value), name, label));
}

void PrintingTracker::sendPurchaseHit(const std::string& productId, double price, const std::string& currencyCode) {
    print(fmt::format("Sending purchase hit {}, {}, {}", productId, toText(price), currencyCode));
}

void PrintingTracker::sendErrorHit(const std::string& description) {
    print("Sending error hit " + description);
}

void PrintingTracker::dispatchLocalHits() {
    print("Dispatching local hits");
}

std::optional<bool> PrintingTracker::isDryRunEnabled() {
    print("Is dry run enabled ? yes");
    // A fixed answer: setDryRun(false) prints its line but does not change it.
    return true;
}

void PrintingTracker::setDryRun(bool enabled) {
    print(fmt::format("Setting dry run to {}", enabled));
}

void PrintingTracker::setLocalDispatchPeriod(double seconds) {
    print("Setting dispatch period " + toText(seconds));
}

void PrintingTracker::setAppOptOut(bool optOut) {
    print(fmt::format("Setting opt out to {}", optOut));
}

void PrintingTracker::setSampleRate(double percent) {
    print("Setting sample rate to " + toText(percent));
}

void PrintingTracker::print(std::string_view line) const {
    // The text goes in as an argument, not as the format, so braces in a product id or an error
    // description are printed as they are.
    log_.print(fmt::format("BVAnalytics :: debug :: {}", line));
}

}  // namespace bvkit
