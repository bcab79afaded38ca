/// What the progression managers share: their record inside the settings, and the level that it holds.
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "bvkit/BVStorage/BVSettingsFile.hpp"

namespace bvkit {

/// `value`, which is made an empty record first when it is anything else.
inline engine::Json& asLiveRecord(engine::Json& value) {
    if (!value.is_object()) value = engine::Json::object();
    return value;
}

/// Nothing when the record holds no number that can be a level.
inline std::optional<int> storedLevelOf(const engine::Json& record) {
    constexpr double kHighestLevel = 1e6;
    const auto level = engine::numberAt(record, "currentLevel");
    return level && std::abs(*level) <= kHighestLevel ? std::optional(static_cast<int>(*level)) : std::nullopt;
}

}  // namespace bvkit
