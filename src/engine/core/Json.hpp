/// JSON values: the form of stored, remote and tuning records. Source files that look inside a value include
/// <nlohmann/json.hpp> themselves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::json;

/// The value that `text` spells, or nothing when it is not JSON or is nested absurdly deep.
std::optional<Json> parseJson(std::string_view text);

/// Text that `parseJson` reads back exactly. Whole numbers have no fraction; an infinity becomes the largest finite
/// number, and NaN becomes 0.
std::string toJsonText(const Json& value);

/// The member `key`, or a null value when `record` is no object or lacks it.
const Json& member(const Json& record, std::string_view key);

// Lenient readers for outside data: a member that is missing or of another type is absent.
std::optional<double> numberAt(const Json& record, std::string_view key);
std::optional<bool> boolAt(const Json& record, std::string_view key);
std::optional<std::string> textAt(const Json& record, std::string_view key);

}  // namespace engine
