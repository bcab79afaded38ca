/// Remembers whether the player has rated this version or declined, and asks for feedback when an event is reported
/// while a configured condition holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVInteraction/BVRatingConfig.hpp"
#include "bvkit/BVInteraction/FrontStack.hpp"
#include "engine/core/Subscription.hpp"

namespace bvkit {

class BVNotification;
class BVSettingsFile;

class BVRating {
public:
    static constexpr std::string_view kStatusKey = "kBVRatingStatus";
    // Two fields of the status, and the names of their conditions.
    static constexpr std::string_view kEventDays = "kEventDays";
    static constexpr std::string_view kEventUses = "kEventUses";

    /// Forgets a status from a lower version code.
    BVRating(const Presentation& ui, BVSettingsFile& settings, BVNotification& interactionCenter, double versionCode,
             BVRatingConfig config);
    BVRating(const BVRating&) = delete;
    BVRating& operator=(const BVRating&) = delete;

    /// Counts the event, or sets its value, and then checks the conditions.
    std::optional<std::string> logEvent(std::string_view eventName, std::optional<double> value = {});
    /// Gives the name of the condition that showed the prompt.
    std::optional<std::string> checkConditionsAndDisplay();

    void rate();
    bool didRate() const;
    void cancelRate();

    void reset();
    void resetEvent(std::string_view eventName);
    void resetDaysEvent();

    /// Comes to the front, for what is pushed on it.
    BVContentStack& contentStack() { return stack_.raised(); }

private:
    /// The record in the settings, which goes out with their next save.
    engine::Json& status();
    const engine::Json& status() const;
    void increment(std::string_view field);
    void conclude(std::string_view outcome);
    std::optional<std::string> conditionThatHolds() const;

    BVCore& core_;
    BVSettingsFile& settings_;
    double versionCode_;
    BVRatingConfig config_;
    FrontStack stack_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace bvkit
