#include "bvkit/BVInteraction/BVInteractionCommonActions.hpp"

#include <cmath>
#include <limits>

#include "bvkit/BVInteraction/BVInteraction.hpp"
#include "engine/core/Numbers.hpp"

namespace bvkit::BVInteractionCommonActions {
namespace {

using engine::member;
using engine::numberAt;

constexpr std::string_view kVersion = "version";
constexpr double kSecondsPerDay = 86400;

/// Not a number otherwise, with which every comparison fails.
double numberOf(const Json& target) {
    return target.is_number() ? target.get<double>() : std::numeric_limits<double>::quiet_NaN();
}

double count(const UsageRecord& usage, const std::string& name) {
    return numberAt(usage.data, name).value_or(0);
}

bool isNewestFlagSet(const Json& flags) {
    if (!flags.is_object()) return false;
    std::optional<double> newest;
    bool set = false;
    for (const auto& entry : flags.items()) {
        const std::optional<double> version = engine::toNumber(entry.key());
        if (version <= newest) continue;
        newest = version;
        set = entry.value() == true;
    }
    return set;
}

bool hasPassed(const UsageRecord& usage, const std::string& name, double seconds) {
    const std::optional<double> then = numberAt(usage.data, name);
    return !then || usage.now() - *then >= seconds;
}

}  // namespace

void update::incremental(UsageRecord& usage, const std::string& name, const Json& /*payload*/) {
    usage.data[name] = count(usage, name) + 1;
}

void update::flag(UsageRecord& usage, const std::string& name, const Json& payload) {
    usage.data[name] = payload != false;
}

void update::flagVersion(UsageRecord& usage, const std::string& name, const Json& payload) {
    Json& flags = usage.data[name];
    if (!flags.is_object()) flags = Json::object();
    flags[engine::toText(usage.versionCode)] = payload != false;
}

void update::value(UsageRecord& usage, const std::string& name, const Json& payload) {
    if (payload.is_null()) {
        usage.data.erase(name);
    } else {
        usage.data[name] = payload;
    }
}

bool condition::equals(const UsageRecord& usage, const std::string& name, const Json& target) {
    const Json& stored = member(usage.data, name);
    return stored.is_null() ? target == 0 : target == stored;
}

bool condition::greater(const UsageRecord& usage, const std::string& name, const Json& target) {
    return count(usage, name) >= numberOf(target);
}

bool condition::multiple(const UsageRecord& usage, const std::string& name, const Json& target) {
    const double stored = count(usage, name);
    return stored != 0 && std::fmod(stored, numberOf(target)) == 0;
}

bool condition::flag(const UsageRecord& usage, const std::string& name, const Json& target) {
    const Json& stored = member(usage.data, name);
    return target == (!stored.is_null() && stored != false);
}

bool condition::flagOnCurrentVersion(const UsageRecord& usage, const std::string& name, const Json& target) {
    return target == engine::boolAt(member(usage.data, name), engine::toText(usage.versionCode)).value_or(false);
}

bool condition::flagVersion(const UsageRecord& usage, const std::string& name, const Json& target) {
    return isNewestFlagSet(member(usage.data, name)) && flagOnCurrentVersion(usage, name, target);
}

bool condition::timeDiffInDays(const UsageRecord& usage, const std::string& name, const Json& target) {
    return hasPassed(usage, name, numberOf(target) * kSecondsPerDay);
}

bool condition::timeDiffInSeconds(const UsageRecord& usage, const std::string& name, const Json& target) {
    return hasPassed(usage, name, numberOf(target));
}

bool condition::versionUpdate(const UsageRecord& usage, const std::string& /*name*/, const Json& target) {
    return numberAt(usage.data, kVersion).value_or(numberOf(target)) < usage.versionCode;
}

void reset::incremental(UsageRecord& usage, const std::string& name) {
    usage.data.erase(name);
}

void afterAction::updateVersion(BVInteraction& interaction) {
    interaction.usageData.data[kVersion] = interaction.usageData.versionCode;
}

CriterionActions byName() {
    return {.update = {{"incremental", update::incremental},
                       {"flag", update::flag},
                       {"flagVersion", update::flagVersion},
                       {"value", update::value}},
            .condition = {{"equals", condition::equals},
                          {"greater", condition::greater},
                          {"multiple", condition::multiple},
                          {"flag", condition::flag},
                          {"flagOnCurrentVersion", condition::flagOnCurrentVersion},
                          {"flagVersion", condition::flagVersion},
                          {"timeDiffInDays", condition::timeDiffInDays},
                          {"timeDiffInSeconds", condition::timeDiffInSeconds},
                          {"versionUpdate", condition::versionUpdate}}};
}

}  // namespace bvkit::BVInteractionCommonActions
