/// A read-only view of a tuning table: the remote table, falling back to the default one field by field.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Json.hpp"

namespace bvkit {

class ErrorSink;

/// "number", "string", "boolean", "table" (an object or an array) or "nil".
std::string_view tagTypeName(const engine::Json& value);

/// A remote field of another type than the default's yields the default's, with an error hit at every read. Only the
/// top level is compared. References hold for as long as the view.
class TagTable {
public:
    TagTable(std::shared_ptr<const engine::Json> target, std::shared_ptr<const engine::Json> defaults,
             ErrorSink& errors);

    /// Null when neither table has the field.
    const engine::Json& operator[](std::string_view field) const;
    /// The element of a list, from 1.
    const engine::Json& at(std::size_t position) const;

    /// The length of the default table, when that is a list.
    std::size_t len() const;
    /// The default table's fields or elements, each as a read of it yields it; for iterating.
    engine::Json pairs() const;

private:
    const engine::Json& choose(std::string_view field, const engine::Json& value, const engine::Json& fallback) const;

    std::shared_ptr<const engine::Json> target_;
    std::shared_ptr<const engine::Json> defaults_;
    ErrorSink* errors_;
};

}  // namespace bvkit
