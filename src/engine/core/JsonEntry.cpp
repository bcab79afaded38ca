/*
 * Walks a parsed JSON document while recording the way taken, so that a fault can be reported with
 * the file name and the place. `find` and `items` step down through `child`, which extends the
 * path; the typed getters check the kind of value before converting it, and every mismatch ends in
 * `fail`, which throws.
 */
#include "engine/core/JsonEntry.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Error.hpp"

namespace engine {

// Keeps a pointer to the document, so a temporary must not be passed.
JsonEntry::JsonEntry(const Json& document, std::string fileName) : value_(&document), fileName_(std::move(fileName)) {}

void JsonEntry::fail(std::string_view problem) const {
    // The top level has no path to show. Deeper down a message reads like "art.json:
    // sheets[2].width: expected a number".
    if (path_.empty()) throw Error(fmt::format("{}: {}", fileName_, problem));
    throw Error(fmt::format("{}: {}: {}", fileName_, path_, problem));
}

bool JsonEntry::isNull() const {
    return value_->is_null();
}

bool JsonEntry::isNumber() const {
    return value_->is_number();
}

bool JsonEntry::isText() const {
    return value_->is_string();
}

double JsonEntry::number() const {
    if (!isNumber()) fail("expected a number");
    return value_->get<double>();
}

bool JsonEntry::boolean() const {
    if (!value_->is_boolean()) fail("expected true or false");
    return value_->get<bool>();
}

std::string JsonEntry::text() const {
    if (!isText()) fail("expected a text");
    return value_->get<std::string>();
}

Color JsonEntry::color() const {
    std::string digits = text();
    if (digits.size() == 6) digits += "ff";
    std::uint32_t packed = 0;
    const char* end = digits.data() + digits.size();
    // Parsing must reach the end, so a stray letter in the last place is refused too. "ff8000" is
    // first filled up to "ff8000ff", which gives 1, about 0.5, 0 and full alpha.
    if (digits.size() != 8 || std::from_chars(digits.data(), end, packed, 16).ptr != end) {
        fail("expected a colour, rrggbb or rrggbbaa");
    }
    const auto component = [packed](int shift) { return ((packed >> shift) & 0xff) / 255.0; };
    return {component(24), component(16), component(8), component(0)};
}

std::vector<JsonEntry> JsonEntry::items() const {
    if (!value_->is_array()) fail("expected a list");
    std::vector<JsonEntry> result;
    for (const Json& item : *value_) {
        // A name is easier to find in a long list than a position.
        const std::string label = textAt(item, "name").value_or(std::to_string(result.size() + 1));
        result.push_back(child(item, fmt::format("[{}]", label)));
    }
    return result;
}

std::vector<std::pair<std::string, JsonEntry>> JsonEntry::members() const {
    std::vector<std::pair<std::string, JsonEntry>> result;
    for (const auto& member : object().items()) {
        // Goes through `at` so that each entry carries its own path.
        result.emplace_back(member.key(), at(member.key()));
    }
    return result;
}

void JsonEntry::allowOnly(std::initializer_list<std::string_view> known) const {
    for (const auto& member : object().items()) {
        if (member.key() != "note" && std::ranges::find(known, member.key()) == known.end()) {
            fail(fmt::format("unknown field \"{}\"", member.key()));
        }
    }
}

JsonEntry JsonEntry::at(std::string_view key) const {
    std::optional<JsonEntry> found = find(key);
    // `fail` does not return, so the line below always has an entry to move out.
    if (!found) fail(fmt::format("\"{}\" is missing", key));
    return *std::move(found);
}

std::optional<JsonEntry> JsonEntry::find(std::string_view key) const {
    const auto found = object().find(key);
    if (found == object().end()) return std::nullopt;
    // The dot is left out at the top level: "sheets", then "sheets[2].width".
    return child(*found, fmt::format("{}{}", path_.empty() ? "" : ".", key));
}

double JsonEntry::numberOr(std::string_view key, double fallback) const {
    const auto found = find(key);
    // The fallback stands in only for an absent member. One that is present with another type,
    // null included, still fails; the other readers of optional members work alike.
    return found ? found->number() : fallback;
}

bool JsonEntry::booleanOr(std::string_view key, bool fallback) const {
    const auto found = find(key);
    return found ? found->boolean() : fallback;
}

std::string JsonEntry::textOr(std::string_view key, std::string fallback) const {
    const auto found = find(key);
    return found ? found->text() : std::move(fallback);
}

std::vector<JsonEntry> JsonEntry::itemsOf(std::string_view key) const {
    const auto found = find(key);
    if (!found) return {};
    return found->items();
}

std::vector<std::pair<std::string, JsonEntry>> JsonEntry::membersOf(std::string_view key) const {
    const auto found = find(key);
    if (!found) return {};
    return found->members();
}

JsonEntry JsonEntry::child(const Json& value, std::string_view step) const {
    // Copies the file name and path, so a child does not depend on the entry it came from, only on
    // the document.
    JsonEntry result = *this;
    result.value_ = &value;
    result.path_ += step;
    return result;
}

const Json& JsonEntry::object() const {
    // Lookups and listings of members pass through here, so asking a list or a number for a member
    // is reported as a fault and not as an absence.
    if (!value_->is_object()) fail("expected an object");
    return *value_;
}

}  // namespace engine
