#include "bvkit/BVStorage/RecordShape.hpp"

#include <optional>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVCore/ErrorSink.hpp"

namespace bvkit {
namespace {

using engine::Json;

const Json& shapeOfMember(const Json& shape, const std::string& key) {
    if (shape.is_array()) return shape.at(0);
    return engine::member(shape, shape.contains(key) ? key : "*");
}

/// The path to the first value that does not fit.
std::optional<std::string> firstMisfit(const Json& value, const Json& shape) {
    if (value.is_null() || shape.is_null()) return std::nullopt;
    // An empty table is as much a list as it is a record.
    if (value.is_structured() && shape.is_structured() && value.empty()) return std::nullopt;
    if (std::string_view(value.type_name()) != shape.type_name()) return "";
    if (!value.is_structured()) return std::nullopt;
    for (const auto& [key, member] : value.items()) {
        if (const auto rest = firstMisfit(member, shapeOfMember(shape, key))) return fmt::format("/{}{}", key, *rest);
    }
    return std::nullopt;
}

}  // namespace

void reportWrongTypes(ErrorSink& errors, std::string_view name, const Json& record, const Json& shape) {
    if (const auto path = firstMisfit(record, shape)) {
        errors.sendErrorHit(fmt::format("BVTableToDisk: '{}' has a value of the wrong type at '{}'", name,
                                        path->empty() ? "/" : *path));
    }
}

}  // namespace bvkit
