/*
 * Keeps one JSON record in the settings with the outcome, the due date and a value for each event.
 * Starts, resumes and `logEvent` change the values, and a check opens the feedback prompt for the
 * first condition that holds. The prompts answer through signals of the interaction center, which
 * end in `conclude`. After an outcome no check prompts again until `reset` clears it, as the
 * constructor does for a higher version code.
 */
#include "bvkit/BVInteraction/BVRating.hpp"

#include <algorithm>

#include "bvkit/BVContents/BVContentFeedback/BVContentFeedback.hpp"
#include "bvkit/BVContents/Prompts/PromptSignals.hpp"
#include "bvkit/BVShop/BVRate.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "engine/core/Clock.hpp"

namespace bvkit {
namespace {

using engine::CalendarTime;
using engine::numberAt;
using engine::SystemEvent;

// These keys share the record with the event names, so an event must not bear one of them.
constexpr std::string_view kApplicationRated = "kApplicationRated";
constexpr std::string_view kRatingCanceled = "kRatingCanceled";
constexpr std::string_view kRatingVersion = "kRatingVersion";

// One table for writing and reading, so that both use the same names for the same fields.
constexpr std::pair<std::string_view, int CalendarTime::*> kDateFields[] = {
    {"year", &CalendarTime::year}, {"month", &CalendarTime::month}, {"day", &CalendarTime::day},
    {"hour", &CalendarTime::hour}, {"min", &CalendarTime::minute},  {"sec", &CalendarTime::second}};

Json toRecord(const CalendarTime& moment) {
    Json record = Json::object();
    for (const auto& [name, field] : kDateFields) {
        record[name] = moment.*field;
    }
    return record;
}

std::optional<CalendarTime> readMoment(const Json& record) {
    // Keeps the conversion to `int` within range, yet leaves room for a day past the end of its
    // month, which `resetDaysEvent` can store.
    constexpr double kLargestField = 1e6;
    CalendarTime moment;
    for (const auto& [name, field] : kDateFields) {
        const std::optional<double> value = numberAt(record, name);
        if (!value || std::abs(*value) > kLargestField) return std::nullopt;
        moment.*field = static_cast<int>(*value);
    }
    return moment;
}

}  // namespace

BVRating::BVRating(const Presentation& ui, BVSettingsFile& settings, BVNotification& interactionCenter,
                   double versionCode, BVRatingConfig config)
    : core_(ui.core), settings_(settings), versionCode_(versionCode), config_(std::move(config)), stack_(ui) {
    if (!settings.read(kStatusKey).is_object()) settings.write(kStatusKey, Json::object());
    // Starts the count of days on the first run, or again when the stored date is damaged.
    if (!readMoment(engine::member(status(), kEventDays))) resetDaysEvent();
    // A record without a version counts as current. With 3 stored and 4 running it is reset; with
    // 4 and 4 it stays.
    if (numberAt(status(), kRatingVersion).value_or(versionCode) < versionCode) reset();

    // Only counts the use. The prompt waits for the next check.
    subscriptions_.push_back(core_.runtime.loop().subscribe<SystemEvent>([this](const SystemEvent& event) {
        if (event.type == SystemEvent::Type::Start || event.type == SystemEvent::Type::Resume) increment(kEventUses);
    }));
    subscriptions_.push_back(
        interactionCenter.registerListener(acceptedRating, [this] { conclude(kApplicationRated); }));
    // Each of these answers settles the matter for this version, even an accepted mail.
    for (const InteractionSignal decline : {refusedRating, acceptedMail, refusedMail, refusedFeedback}) {
        subscriptions_.push_back(interactionCenter.registerListener(decline, [this] { cancelRate(); }));
    }
}

std::optional<std::string> BVRating::logEvent(std::string_view eventName, std::optional<double> value) {
    if (value) {
        status()[eventName] = *value;
    } else {
        increment(eventName);
    }
    return checkConditionsAndDisplay();
}

std::optional<std::string> BVRating::checkConditionsAndDisplay() {
    if (didRate() || engine::boolAt(status(), kRatingCanceled).value_or(false)) return std::nullopt;
    std::optional<std::string> condition = conditionThatHolds();
    if (condition) {
        PromptAction{std::string(BVContentFeedback::kPath)}.run(core_, {.contentStack = &contentStack()});
        // Moves the due date on, or the condition on days would hold again at the next check.
        resetDaysEvent();
    }
    return condition;
}

// Tries the due date, then the uses, then the custom events in order of name; the first that holds
// gives the result.
std::optional<std::string> BVRating::conditionThatHolds() const {
    const std::optional<CalendarTime> due = readMoment(engine::member(status(), kEventDays));
    if (due && core_.runtime.clock().fromLocal(*due) <= core_.epochSeconds()) return std::string(kEventDays);
    // The setting is tested first because two empty optionals compare equal. The match is exact: a
    // setting of 5 holds at 5 and no longer at 6.
    if (config_.usesToPrompt && numberAt(status(), kEventUses) == config_.usesToPrompt) return std::string(kEventUses);
    for (const auto& [name, values] : config_.customEvents) {
        const std::optional<double> value = numberAt(status(), name);
        if (value && std::ranges::count(values, *value) > 0) return name;
    }
    return std::nullopt;
}

void BVRating::rate() {
    // Only a successful call is recorded as rated.
    if (BVRate(core_).rate()) conclude(kApplicationRated);
}

bool BVRating::didRate() const {
    return engine::boolAt(status(), kApplicationRated).value_or(false);
}

void BVRating::cancelRate() {
    conclude(kRatingCanceled);
}

// Saves at once, unlike the counters, so that an answer is not lost.
void BVRating::conclude(std::string_view outcome) {
    status()[outcome] = true;
    status()[kRatingVersion] = versionCode_;
    settings_.save();
}

void BVRating::reset() {
    status()[kApplicationRated] = false;
    status()[kRatingCanceled] = false;
    status()[kRatingVersion] = versionCode_;
    resetDaysEvent();
    resetEvent(kEventUses);
    for (const auto& event : config_.customEvents) {
        resetEvent(event.first);
    }
}

void BVRating::resetEvent(std::string_view eventName) {
    // An erased event reads as 0 in `increment` and meets no condition.
    status().erase(eventName);
}

void BVRating::resetDaysEvent() {
    resetEvent(kEventDays);
    if (!config_.daysToPrompt) return;
    CalendarTime moment = core_.runtime.clock().toLocal(core_.epochSeconds());
    // The day may pass the end of the month: the 30th plus 5 is stored as day 35.
    moment.day += *config_.daysToPrompt;
    status()[kEventDays] = toRecord(moment);
}

Json& BVRating::status() {
    Json& record = settings_.get()[kStatusKey];
    // Repairs a record that is not an object, so that callers can write fields into it directly.
    if (!record.is_object()) record = Json::object();
    return record;
}

const Json& BVRating::status() const {
    return settings_.read(kStatusKey);
}

void BVRating::increment(std::string_view field) {
    status()[field] = numberAt(status(), field).value_or(0) + 1;
}

}  // namespace bvkit
