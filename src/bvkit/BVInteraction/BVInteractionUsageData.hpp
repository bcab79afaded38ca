/// What the interactions have recorded. It is read once, and saved at suspend and exit.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Json.hpp"
#include "engine/core/Subscription.hpp"

namespace engine {
class Clock;
}

namespace bvkit {

class BVCore;
class BVTableToDisk;

/// One interaction's record, and the present that its criteria measure it against.
class UsageRecord {
public:
    UsageRecord(engine::Json& record, double currentVersion, const engine::Clock& clock)
        : data(record), versionCode(currentVersion), clock_(clock) {}

    /// Always an object, by criterion.
    engine::Json& data;
    const double versionCode;

    /// The wall clock in seconds.
    double now() const;

private:
    const engine::Clock& clock_;
};

class BVInteractionUsageData {
public:
    static constexpr std::string_view kFileName = "BVInteractionsUsageDataFileName.json";

    BVInteractionUsageData(BVCore& core, BVTableToDisk& store, double versionCode);
    BVInteractionUsageData(const BVInteractionUsageData&) = delete;
    BVInteractionUsageData& operator=(const BVInteractionUsageData&) = delete;

    /// Empty at first; it holds for as long as this object.
    UsageRecord recordOf(const std::string& interactionId);

private:
    BVCore& core_;
    double versionCode_;
    engine::Json records_;
    engine::Subscription suspendOrExit_;
};

}  // namespace bvkit
