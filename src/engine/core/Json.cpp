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

// A parse callback would do the same, but with one the library rescans a whole container at each closing bracket, which
// makes a wide object take quadratic time. Brackets inside strings do not count; what is not JSON at all is left to the
// parser to refuse.
bool nestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char character : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (character == '\\') {
                escaped = true;
            } else if (character == '"') {
                inString = false;
            }
        } else if (character == '"') {
            inString = true;
        } else if (character == '[' || character == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (character == ']' || character == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text) {
    if (nestsTooDeep(text)) return std::nullopt;
    Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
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
