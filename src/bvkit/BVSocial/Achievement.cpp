/*
 * Converts saved progress to and from JSON, and folds a posted value into the state of one
 * condition. Reading and writing mirror each other: an unset field is left out of the record and
 * reads back as unset. An update stores the value first and then tests it, so the completed flag
 * reflects the latest post.
 */
#include "bvkit/BVSocial/Achievement.hpp"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

namespace bvkit {
namespace {

using engine::Json;

ConditionStates readStates(const Json& record) {
    ConditionStates states;
    if (!record.is_object()) return states;
    for (const auto& [event, state] : record.items()) {
        states[event] = {engine::numberAt(state, "accumulatedValue"), engine::numberAt(state, "lastValue"),
                         engine::boolAt(state, "completed")};
    }
    return states;
}

Json writeStates(const ConditionStates& states) {
    Json record = Json::object();
    for (const auto& [event, state] : states) {
        // The entry is written even when none of its fields is set, so that the event's key
        // survives a reload.
        Json& entry = record[event] = Json::object();
        if (state.accumulatedValue) entry["accumulatedValue"] = *state.accumulatedValue;
        if (state.lastValue) entry["lastValue"] = *state.lastValue;
        if (state.completed) entry["completed"] = *state.completed;
    }
    return record;
}

}  // namespace

bool AchievementCondition::holdsFor(double tested) const {
    switch (evalFunc) {
        case Eval::Equal: return tested == value;
        case Eval::NotEqual: return tested != value;
        case Eval::Greater: return tested > value;
        case Eval::GreaterOrEqual: return tested >= value;
        case Eval::Lower: return tested < value;
        case Eval::LowerOrEqual: return tested <= value;
    }
    return false;
}

void ConditionState::update(const AchievementCondition& condition, double posted) {
    if (condition.cumulative) {
        accumulatedValue = accumulatedValue.value_or(0) + posted;
    } else {
        // The 0 that a clean leaves here would hide the progress.
        accumulatedValue.reset();
        lastValue = posted;
    }
    // Without a sum, the posted value itself is tested. For a cumulative goal of at least 10 and a
    // sum of 7, a post of 3 holds. The result can also turn false again: without a sum, 12 holds
    // and a following 5 does not.
    completed = condition.holdsFor(accumulatedValue.value_or(posted));
}

SavedAchievement SavedAchievement::fromJson(const Json& record) {
    SavedAchievement saved{.completed = engine::boolAt(record, "completed").value_or(false),
                           .open = engine::boolAt(record, "open").value_or(false),
                           .conditions = readStates(engine::member(record, "conditions"))};
    if (const Json& steps = engine::member(record, "sequentialConditions"); steps.is_array()) {
        // A step that is not an object becomes an empty map, so later steps keep their positions.
        std::transform(steps.begin(), steps.end(), std::back_inserter(saved.sequentialConditions), readStates);
    }
    return saved;
}

Json SavedAchievement::toJson() const {
    Json record = Json::object();
    if (completed) record["completed"] = true;
    if (open) record["open"] = true;
    if (!conditions.empty()) record["conditions"] = writeStates(conditions);
    for (const ConditionStates& step : sequentialConditions) {
        // The first push_back turns the null entry into an array; without steps the key is not
        // written.
        record["sequentialConditions"].push_back(writeStates(step));
    }
    return record;
}

}  // namespace bvkit
