#include "engine/core/Json.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Copying and printing a value recurse, so hostile nesting has to be refused when it is read.
constexpr int kMaxDepth = 128;
constexpr double kLargestExactWhole = 9007199254740992.0;

Json storableNumber(double number) {
    if (std::isnan(number)) return 0;
    if (number == std::floor(number) && std::abs(number) <= kLargestExactWhole) {
        return static_cast<std::int64_t>(number);
    }
    return std::clamp(number, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
}

void makeStorable(Json& value) {
    if (value.is_number_float()) {
        value = storableNumber(value.get<double>());
    } else if (value.is_structured()) {
        for (Json& element : value) {
            makeStorable(element);
        }
    }
}

}  // namespace

std::optional<Json> parseJson(std::string_view text) {
    bool tooDeep = false;
    const auto watchDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        tooDeep = tooDeep || depth > kMaxDepth;
        return !tooDeep;
    };
    Json value = Json::parse(text, watchDepth, /*allow_exceptions=*/false);
    if (tooDeep || value.is_discarded()) return std::nullopt;
    return value;
}

std::string toJsonText(const Json& value) {
    Json storable = value;
    makeStorable(storable);
    return storable.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const Json& member(const Json& record, std::string_view key) {
    static const Json kAbsent;
    const auto found = record.find(key);
    return found == record.end() ? kAbsent : *found;
}

std::optional<double> numberAt(const Json& record, std::string_view key) {
    const Json& value = member(record, key);
    return value.is_number() ? std::optional(value.get<double>()) : std::nullopt;
}

std::optional<bool> boolAt(const Json& record, std::string_view key) {
    const Json& value = member(record, key);
    return value.is_boolean() ? std::optional(value.get<bool>()) : std::nullopt;
}

std::optional<std::string> textAt(const Json& record, std::string_view key) {
    const Json& value = member(record, key);
    return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
}

}  // namespace engine
