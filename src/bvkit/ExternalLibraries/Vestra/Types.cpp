/*
 * Checks attribute values against named types and converts them beforehand where the attribute
 * asks for it. `validate` is the way in: it coerces, then `check` climbs from a type to its
 * parents and raises at the first refusal. Table types with parameters are declared on their first
 * lookup, and their elements go through `accepts`, which answers yes or no instead of raising.
 */
#include "bvkit/ExternalLibraries/Vestra/Types.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "bvkit/ExternalLibraries/TableExtra.hpp"
#include "bvkit/ExternalLibraries/Vestra/Vestra.hpp"

namespace bvkit::vestra {
namespace {

constexpr std::string_view kTableOpening = "table<";
constexpr std::string_view kValuePlace = "%s";

// Only the first "%s" is replaced; a message without one is used unchanged.
std::string filledIn(std::string message, const Value& value) {
    const std::size_t place = message.find(kValuePlace);
    return place == std::string::npos ? message : message.replace(place, kValuePlace.size(), value.toText());
}

}  // namespace

void Types::subtype(const std::string& name, TypeConstraint constraint) {
    // `check` and `accepts` call `where` without testing it, so an empty one must not get into the
    // map.
    if (!constraint.where) model_.argerror("subtype", 3, "function expected, got nil");
    if (constraints_.contains(name)) model_.error("Duplicate definition of type " + name);
    constraints_[name] = std::move(constraint);
}

void Types::enumType(const std::string& name, std::vector<std::string> texts) {
    if (texts.size() < 2) model_.error("You must have at least two values to enumerate through");
    // The test for text comes first because the comparison dereferences it.
    subtype(name, {.as = "string", .where = [texts = std::move(texts)](const Value& value) {
                       return value.text() && std::ranges::count(texts, *value.text()) > 0;
                   }});
}

void Types::coerce(const std::string& name, const Coercions& coercions) {
    coercions_[name] = extra::copyto(coercions, coercions_[name]);
}

const TypeConstraint* Types::find_type_constraint(std::string_view name) {
    if (!constraints_.contains(name) && name.starts_with(kTableOpening) && name.ends_with('>')) {
        // For "table<string,number>" this is "string,number". The condition keeps its own copy,
        // since `name` is only a view and may be gone when the type is used.
        std::string parameters(name.begin() + kTableOpening.size(), name.end() - 1);
        // What is not a table passes here, because the parent type "table" has been checked before
        // and decides about it, NULL included.
        subtype(std::string(name), {.as = "table", .where = [this, parameters](const Value& value) {
                                        return !value.table() || acceptsTable(parameters, *value.table());
                                    }});
    }
    return entry(constraints_, name);
}

const Coercions* Types::coercion_map(std::string_view name) const {
    return entry(coercions_, name);
}

Value Types::validate(std::string_view name, const Attribute& attribute, Value value) {
    if (value.isNothing()) {
        // A lazy attribute may be empty even when it is required. An empty value skips every later
        // check.
        if (attribute.required == true && !attribute.isLazy()) {
            model_.error(fmt::format("Attribute '{}' is required", name));
        }
        return value;
    }
    if (attribute.isa) {
        // Conversion comes first, so the type and the role are checked on the value that will be
        // stored.
        if (attribute.coerce == true) value = coerced(*attribute.isa, value);
        check(name, *attribute.isa, value);
    }
    if (attribute.does && !value.does(*attribute.does)) {
        model_.error(fmt::format("Value for attribute '{}' does not consume role '{}'", name, *attribute.does));
    }
    return value;
}

Value Types::coerced(std::string_view type, const Value& value) const {
    const Coercions* coercions = coercion_map(type);
    if (!coercions) model_.error(fmt::format("Coercion is not available for type {}", type));
    const auto* convert = entry(*coercions, value.type());
    // A type without any coercions is an error, but a value whose own type has no converter passes
    // unchanged, and `check` then decides.
    return convert ? (*convert)(value) : value;
}

void Types::check(std::string_view name, std::string_view type, const Value& value) {
    const TypeConstraint* constraint = find_type_constraint(type);
    if (!constraint) {
        // A name that was never declared is taken as a basic type or a class, and NULL fits each
        // of them.
        if (value.isNull() || value.isa(type)) return;
        model_.error(fmt::format("Invalid type for attribute '{}' (got {}, expected {})", name, value.type(), type));
    }
    // The parent goes first, so `where` sees only values that the parent takes. For a subtype of
    // "number", a text is refused with "expected number", not with the subtype's own message.
    check(name, constraint->as, value);
    if (constraint->where(value)) return;
    if (constraint->message) model_.error(filledIn(*constraint->message, value));
    model_.error(fmt::format("Value for attribute '{}' does not validate type constraint '{}'", name, type));
}

bool Types::accepts(std::string_view type, const Value& element) {
    const TypeConstraint* constraint = find_type_constraint(type);
    // Unlike in `check`, a role name is good enough here and NULL gets no exemption.
    if (!constraint) return element.isa(type) || element.does(type);
    return accepts(constraint->as, element) && constraint->where(element);
}

bool Types::acceptsTable(std::string_view parameters, const Table& table) {
    // A comma after a "<" belongs to a nested table type.
    const std::size_t split = parameters.find_first_of(",<");
    const bool hasKeyType = split != std::string_view::npos && parameters[split] == ',';
    const std::string_view keyType = parameters.substr(0, split);
    const std::string_view valueType = hasKeyType ? parameters.substr(split + 1) : parameters;
    const auto acceptsEntry = [&](const Value& key, const Value& value) {
        return (!hasKeyType || accepts(keyType, key)) && accepts(valueType, value);
    };

    // List elements have the keys 1, 2, 3 and so on, so a key type of "string" refuses any table
    // with list elements. Without a key type only the list is checked, not the named fields.
    int position = 0;
    for (const Value& element : table.list) {
        if (!acceptsEntry(++position, element)) return false;
    }
    return !hasKeyType ||
           std::ranges::all_of(table.fields, [&](const auto& pair) { return acceptsEntry(pair.first, pair.second); });
}

}  // namespace bvkit::vestra
