/*
 * Reads tuning values by field name or position from two JSON tables at once, a target and its
 * defaults. Both lookups go to `choose`, which returns the target's value, or reports a mismatch
 * of types to the error sink and returns the default. `pairs` reads through the same path, so it
 * reports mismatches as well.
 */
#include "bvkit/BVStorage/TagTable.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVCore/ErrorSink.hpp"

namespace bvkit {
namespace {

using engine::Json;

const Json& element(const Json& list, std::size_t position) {
    // A static null, so that a position out of range can be returned by reference too.
    static const Json kNone;
    // In a list of 3, position 3 is index 2, while 0 and 4 give null.
    return list.is_array() && position >= 1 && position <= list.size() ? list[position - 1] : kNone;
}

}  // namespace

std::string_view tagTypeName(const Json& value) {
    if (value.is_number()) return "number";
    if (value.is_string()) return "string";
    if (value.is_boolean()) return "boolean";
    return value.is_structured() ? "table" : "nil";
}

TagTable::TagTable(std::shared_ptr<const Json> target, std::shared_ptr<const Json> defaults, ErrorSink& errors)
    : target_(std::move(target)), defaults_(std::move(defaults)), errors_(&errors) {}

const Json& TagTable::operator[](std::string_view field) const {
    return choose(field, engine::member(*target_, field), engine::member(*defaults_, field));
}

const Json& TagTable::at(std::size_t position) const {
    return choose(std::to_string(position), element(*target_, position), element(*defaults_, position));
}

std::size_t TagTable::len() const {
    return defaults_->is_array() ? defaults_->size() : 0;
}

Json TagTable::pairs() const {
    // Starting from the defaults leaves out fields that only the target has.
    Json fields = *defaults_;
    std::size_t position = 0;
    for (const auto& [key, value] : fields.items()) {
        value = fields.is_array() ? at(++position) : (*this)[key];
    }
    return fields;
}

const Json& TagTable::choose(std::string_view field, const Json& value, const Json& fallback) const {
    // A default of null or false accepts a value of any type. Otherwise a missing value counts as
    // nil, so it is reported and replaced like a wrong one.
    if (fallback.is_null() || fallback == false || tagTypeName(value) == tagTypeName(fallback)) return value;
    errors_->sendErrorHit(fmt::format("BVTagsManager: Wrong table in GTM table for '{}'. Expected '{}' got '{}'", field,
                                      tagTypeName(fallback), tagTypeName(value)));
    return fallback;
}

}  // namespace bvkit
