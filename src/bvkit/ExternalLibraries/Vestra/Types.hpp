/// Named types and coercions, and the validation of attribute values against them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/ExternalLibraries/Vestra/Attribute.hpp"
#include "bvkit/ExternalLibraries/Vestra/Value.hpp"

namespace bvkit::vestra {

class Vestra;

struct TypeConstraint {
    /// The parent type, which is checked first.
    std::string as;
    std::function<bool(const Value&)> where;
    /// Raised for a refused value, which takes the place of "%s".
    std::optional<std::string> message;
};

/// The name of a value's type to the function that converts such a value.
using Coercions = ByName<std::function<Value(const Value&)>>;

class Types {
public:
    explicit Types(const Vestra& model) : model_(model) {}

    void subtype(const std::string& name, TypeConstraint constraint);
    /// Declares a type that accepts exactly these texts.
    void enumType(const std::string& name, std::vector<std::string> texts);
    /// Adds to the coercions of a type.
    void coerce(const std::string& name, const Coercions& coercions);

    /// A declared or parametrised type, or null.
    const TypeConstraint* find_type_constraint(std::string_view name);
    const Coercions* coercion_map(std::string_view name) const;

    /// The value as the attribute stores it, coerced where that is asked for. Raises when it is refused.
    Value validate(std::string_view name, const Attribute& attribute, Value value);

private:
    Value coerced(std::string_view type, const Value& value) const;
    void check(std::string_view name, std::string_view type, const Value& value);
    bool accepts(std::string_view type, const Value& element);
    bool acceptsTable(std::string_view parameters, const Table& table);

    const Vestra& model_;
    ByName<TypeConstraint> constraints_;
    ByName<Coercions> coercions_;
};

}  // namespace bvkit::vestra
