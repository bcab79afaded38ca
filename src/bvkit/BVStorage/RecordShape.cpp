#include "bvkit/BVStorage/RecordShape.hpp"

#include <cmath>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"

namespace bvkit {
namespace {

using engine::Json;

const Json& shapeOfMember(const Json& shape, const std::string& key) {
    if (shape.is_array()) return shape.at(0);
    return engine::member(shape, shape.contains(key) ? key : "*");
}

/// The path to the first value that does not fit.
std::optional<std::string> firstMisfit(const Json& value, const Json& shape, bool isWhole) {
    if (shape.is_null()) return std::nullopt;
    if (value.is_null()) return "";
    // Inside a record an empty table is as much a list as it is a record; a whole record that is empty and no object
    // has lost what it held.
    if (value.is_structured() && shape.is_structured() && value.empty() && (!isWhole || value.is_object())) {
        return std::nullopt;
    }
    if (std::string_view(value.type_name()) != shape.type_name()) return "";
    if (!value.is_structured()) return std::nullopt;
    for (const auto& [key, member] : value.items()) {
        if (const auto rest = firstMisfit(member, shapeOfMember(shape, key), false)) {
            return fmt::format("/{}{}", key, *rest);
        }
    }
    return std::nullopt;
}

}  // namespace

bool reportWrongTypes(BVTableToDisk& store, std::string_view name, const Json& record, const Json& shape,
                      engine::Directory directory) {
    const auto path = firstMisfit(record, shape, true);
    if (!path) return true;
    store.reportDamage(
        name,
        fmt::format("BVTableToDisk: '{}' has a value of the wrong type at '{}'", name, path->empty() ? "/" : *path),
        directory);
    return false;
}

bool NumberRange::contains(double number) const {
    return number >= lowest && number <= highest && (!whole || number == std::floor(number));
}

std::optional<double> numberInRange(BVTableToDisk& store, std::string_view name, std::string_view path,
                                    const Json& value, const NumberRange& range) {
    if (!value.is_number()) return std::nullopt;
    const auto number = value.get<double>();
    if (range.contains(number)) return number;
    store.reportDamage(name, fmt::format("BVTableToDisk: '{}' has a value out of range at '{}'", name, path));
    return std::nullopt;
}

}  // namespace bvkit
