/// Finds the fields of a saved record that are of the wrong type, or hold numbers that the system never saves. Readers
/// take such a field as absent; this reports it, and the table store keeps a copy of the record.
#pragma once

#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/Files.hpp"
#include "engine/core/Json.hpp"

namespace bvkit {

class BVTableToDisk;

/// `shape` is an example of the record. In an object "*" stands for every other member, in an array the one element
/// for all, and null for anything; what the example lacks may be anything too. A member that is null where the example
/// has a value does not fit, and neither does an empty record where it has an object. Sends one error hit at most.
/// Gives whether everything fits.
bool reportWrongTypes(BVTableToDisk& store, std::string_view name, const engine::Json& record,
                      const engine::Json& shape, engine::Directory directory = engine::Directory::Documents);

/// The numbers that a saved field can hold.
struct NumberRange {
    double lowest = 0;
    double highest = std::numeric_limits<double>::max();
    bool whole = false;

    bool contains(double number) const;
};

/// The number `value`, when it is in `range`. A number outside it is reported as damage to the record `name` at `path`
/// (such as "/counts/taps") and yields nothing, as does a value of another type.
std::optional<double> numberInRange(BVTableToDisk& store, std::string_view name, std::string_view path,
                                    const engine::Json& value, const NumberRange& range);

}  // namespace bvkit
