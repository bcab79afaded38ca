/// Strict reading of hand-written data files: every fault is an `Error` that names the file and the entry.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Json.hpp"

namespace engine {

/// A value inside a file, which must outlive the entry, and the way to it.
class JsonEntry {
public:
    JsonEntry(const Json& document, std::string fileName);

    [[noreturn]] void fail(std::string_view problem) const;

    bool isNull() const;
    bool isNumber() const;
    bool isText() const;

    double number() const;
    bool boolean() const;
    std::string text() const;
    /// From "rrggbb" or "rrggbbaa".
    Color color() const;
    std::vector<JsonEntry> items() const;
    /// In alphabetical order.
    std::vector<std::pair<std::string, JsonEntry>> members() const;

    /// Fails for a member that is neither one of `known` nor a "note".
    void allowOnly(std::initializer_list<std::string_view> known) const;
    JsonEntry at(std::string_view key) const;
    std::optional<JsonEntry> find(std::string_view key) const;

    // Members that may be left out.
    double numberOr(std::string_view key, double fallback) const;
    bool booleanOr(std::string_view key, bool fallback) const;
    std::string textOr(std::string_view key, std::string fallback) const;
    std::vector<JsonEntry> itemsOf(std::string_view key) const;
    std::vector<std::pair<std::string, JsonEntry>> membersOf(std::string_view key) const;

private:
    JsonEntry child(const Json& value, std::string_view step) const;
    const Json& object() const;

    const Json* value_;
    std::string fileName_;
    std::string path_;
};

}  // namespace engine
