/*
 * Implements the dynamic value that attributes, arguments and results share: its construction, its
 * conversion to and from JSON, and questions about its type. Questions about classes and roles go
 * to the class that the value is or belongs to, and plain values answer by their basic kind. The
 * JSON conversion walks nested tables through two functions that call each other.
 */
#include "bvkit/ExternalLibraries/Vestra/Value.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/ExternalLibraries/Vestra/Class.hpp"
#include "bvkit/ExternalLibraries/Vestra/Instance.hpp"
#include "engine/core/Numbers.hpp"

namespace bvkit::vestra {
namespace {

using engine::Json;

// Also what stops a table that holds itself.
constexpr int kMaxJsonDepth = 100;

std::optional<Json> encode(const Value& value, int depth);

std::optional<Json> encodeTable(const Table& table, int depth) {
    // Without named fields the table becomes an array, even when it is empty. With them it becomes
    // an object in which list elements are named by position: the list 10, 20 with the field n = 5
    // gives "1": 10, "2": 20 and "n": 5.
    Json json = table.fields.empty() ? Json::array() : Json::object();
    for (std::size_t index = 0; index < table.list.size(); ++index) {
        auto element = encode(table.list[index], depth);
        // One element that cannot be converted makes the whole table fail, rather than being
        // dropped.
        if (!element) return std::nullopt;
        (json.is_array() ? json[index] : json[std::to_string(index + 1)]) = std::move(*element);
    }
    for (const auto& [name, value] : table.fields) {
        auto element = encode(value, depth);
        if (!element) return std::nullopt;
        json[name] = std::move(*element);
    }
    return json;
}

std::optional<Json> encode(const Value& value, int depth) {
    // A JSON null is a result; `std::nullopt` below means that there is none.
    if (value.isNothing() || value.isNull()) return Json();
    if (value.flag()) return Json(*value.flag());
    if (value.number()) return Json(*value.number());
    if (value.text()) return Json(*value.text());
    // The outermost table has depth 0, so 100 nested tables are converted and one more makes the
    // conversion fail.
    if (value.table() && depth < kMaxJsonDepth) return encodeTable(*value.table(), depth + 1);
    return std::nullopt;
}

}  // namespace

Value::Value(Table table) : held_(std::make_shared<Table>(std::move(table))) {}

Value::Value(TablePtr table) {
    // A null pointer leaves the value holding nothing, so a value that holds a table always has
    // one to dereference.
    if (table) held_ = std::move(table);
}

Value::Value(InstancePtr instance) {
    if (instance) held_ = std::move(instance);
}

Value::Value(Method function) {
    // An empty function counts as nothing too, which spares callers a second test.
    if (function) held_ = std::make_shared<const Method>(std::move(function));
}

Value Value::fromJson(const Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_number()) return json.get<double>();
    if (json.is_string()) return json.get<std::string>();
    if (!json.is_structured()) return {};
    Table table;
    for (const auto& [name, element] : json.items()) {
        if (json.is_array()) {
            // A null in an array stays as an empty element, so [1, null, 3] keeps three positions;
            // in an object the name is left out.
            table.list.push_back(fromJson(element));
        } else if (!element.is_null()) {
            table.fields[name] = fromJson(element);
        }
    }
    return table;
}

std::optional<Json> Value::toJson() const {
    return encode(*this, 0);
}

std::shared_ptr<const void> Value::identity() const {
    if (const auto* host = std::get_if<HostObject>(&held_)) return host->object;
    if (table()) return table();
    if (instance()) return instance();
    return function();
}

std::string_view Value::kind() const {
    if (isNothing()) return "nil";
    if (flag()) return "boolean";
    if (number()) return "number";
    if (text()) return "string";
    if (function()) return "function";
    // An instance has the kind "table" as well; `type` is what gives its class name.
    return std::holds_alternative<HostObject>(held_) ? "hostobject" : "table";
}

std::string_view Value::type() const {
    return instance() ? instance()->ownClass().name() : kind();
}

bool Value::isa(std::string_view typeName) const {
    const Class* described = describingClass();
    // For an instance or a class only the class answers, and its kind is not consulted.
    return described ? described->isa(typeName) : kind() == typeName;
}

bool Value::does(std::string_view roleName) const {
    const Class* described = describingClass();
    return described && described->does(roleName);
}

bool Value::can(std::string_view methodName) const {
    if (instance()) return instance()->can(methodName);
    return asClass() && asClass()->can(methodName);
}

std::string Value::toText() const {
    if (isNothing()) return "nil";
    if (isNull()) return "NULL";
    if (flag()) return *flag() ? "true" : "false";
    if (number()) return engine::toText(*number());
    if (text()) return *text();
    if (asClass()) return "class " + asClass()->name();
    // The class's own text form wins over the general one, which tells objects apart by their
    // address.
    if (instance() && instance()->overloads(Operator::Text)) return instance()->apply(Operator::Text).toText();
    return fmt::format("{}: {}", type(), identity().get());
}

Class* Value::describingClass() const {
    return instance() ? &instance()->ownClass() : asClass();
}

Value field(const Record& record, std::string_view name) {
    const Value* value = entry(record, name);
    // A missing name and a field that holds nothing look the same to the caller.
    return value ? *value : Value();
}

}  // namespace bvkit::vestra
