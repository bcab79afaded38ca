/// The operations that criteria are made of. A stored value of the wrong type counts as absent, and a condition whose
/// target has the wrong type never holds.
#pragma once

#include <map>
#include <string>

#include "bvkit/BVInteraction/BVInteractionConfig.hpp"

namespace bvkit {

/// Operations by the names that remote definitions use.
struct CriterionActions {
    std::map<std::string, Criterion::Update, std::less<>> update;
    std::map<std::string, Criterion::Condition, std::less<>> condition;
};

namespace BVInteractionCommonActions {

using engine::Json;

namespace update {
/// Counts the signals.
void incremental(UsageRecord& usage, const std::string& name, const Json& payload);
/// Stores true, unless the payload is false.
void flag(UsageRecord& usage, const std::string& name, const Json& payload);
/// The same under the current version code, beside those of other versions.
void flagVersion(UsageRecord& usage, const std::string& name, const Json& payload);
void value(UsageRecord& usage, const std::string& name, const Json& payload);
}  // namespace update

namespace condition {
bool equals(const UsageRecord& usage, const std::string& name, const Json& target);
/// At least the target.
bool greater(const UsageRecord& usage, const std::string& name, const Json& target);
/// Never for 0.
bool multiple(const UsageRecord& usage, const std::string& name, const Json& target);
bool flag(const UsageRecord& usage, const std::string& name, const Json& target);
bool flagOnCurrentVersion(const UsageRecord& usage, const std::string& name, const Json& target);
/// The same, and the flag of the newest version that has one is set.
bool flagVersion(const UsageRecord& usage, const std::string& name, const Json& target);
// Both hold while no time is stored.
bool timeDiffInDays(const UsageRecord& usage, const std::string& name, const Json& target);
bool timeDiffInSeconds(const UsageRecord& usage, const std::string& name, const Json& target);
/// The build is newer than the one that `updateVersion` noted, or else than the target.
bool versionUpdate(const UsageRecord& usage, const std::string& name, const Json& target);
}  // namespace condition

namespace reset {
void incremental(UsageRecord& usage, const std::string& name);
inline constexpr auto& flag = incremental;
}  // namespace reset

namespace afterAction {
void updateVersion(BVInteraction& interaction);
}

CriterionActions byName();

}  // namespace BVInteractionCommonActions
}  // namespace bvkit
