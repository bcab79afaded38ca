/// What an attribute of a run-time class can hold.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Json.hpp"

namespace bvkit::vestra {

class Class;
class Instance;
class Value;
struct Table;

template <typename T>
using ByName = std::map<std::string, T, std::less<>>;

using InstancePtr = std::shared_ptr<Instance>;
using TablePtr = std::shared_ptr<Table>;
using Arguments = std::vector<Value>;
using Record = ByName<Value>;
using Method = std::function<Value(Instance& self, const Arguments& arguments)>;
using MethodPtr = std::shared_ptr<const Method>;

/// Stands for SQL NULL, where an empty `Value` stands for "leave the column alone". Its kind is "table".
struct Null {
    bool operator==(const Null&) const = default;
};
inline constexpr Null nullValue;

/// Something of the host's that the record store only carries.
struct HostObject {
    std::shared_ptr<void> object;
    bool operator==(const HostObject&) const = default;
};

/// Tables, instances, classes, functions and host objects are held by reference and compared by identity.
class Value {
public:
    Value() = default;
    Value(Null) : held_(nullValue) {}
    Value(bool flag) : held_(flag) {}
    Value(int number) : held_(static_cast<double>(number)) {}
    Value(double number) : held_(number) {}
    Value(const char* text) : held_(std::string(text)) {}
    Value(std::string text) : held_(std::move(text)) {}
    Value(Class& declared) : held_(&declared) {}
    Value(HostObject object) : held_(std::move(object)) {}
    Value(Table table);
    /// An empty pointer or function gives nothing.
    Value(TablePtr table);
    Value(InstancePtr instance);
    Value(Method function);

    static Value fromJson(const engine::Json& json);
    /// Nothing when the value is or holds what JSON cannot spell, or holds itself.
    std::optional<engine::Json> toJson() const;

    bool isNothing() const { return held_.index() == 0; }
    bool isNull() const { return std::holds_alternative<Null>(held_); }

    // Each gives null when the value is of another kind.
    const bool* flag() const { return std::get_if<bool>(&held_); }
    const double* number() const { return std::get_if<double>(&held_); }
    const std::string* text() const { return std::get_if<std::string>(&held_); }
    TablePtr table() const { return pointer<TablePtr>(); }
    InstancePtr instance() const { return pointer<InstancePtr>(); }
    MethodPtr function() const { return pointer<MethodPtr>(); }
    Class* asClass() const { return pointer<Class*>(); }
    /// The shared object behind a table, instance, function or host object.
    std::shared_ptr<const void> identity() const;

    /// "nil", "boolean", "number", "string", "table", "function" or "hostobject".
    std::string_view kind() const;
    /// An instance's class name, otherwise the kind.
    std::string_view type() const;
    /// Whether this is of the named kind; for an instance or class, of that class or one that extends it.
    bool isa(std::string_view typeName) const;
    bool does(std::string_view roleName) const;
    /// Whether this is an instance or class with a method of that name.
    bool can(std::string_view methodName) const;

    std::string toText() const;

    bool operator==(const Value&) const = default;

private:
    template <typename Pointer>
    Pointer pointer() const {
        const Pointer* held = std::get_if<Pointer>(&held_);
        return held ? *held : nullptr;
    }

    /// The class of an instance, or the class itself.
    Class* describingClass() const;

    std::variant<std::monostate, Null, bool, double, std::string, TablePtr, InstancePtr, MethodPtr, Class*, HostObject>
        held_;
};

/// A list, a record, or both at once.
struct Table {
    std::vector<Value> list;
    Record fields;
};

/// The entry of that name, or null.
template <typename Map>
auto* entry(Map& map, std::string_view name) {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : &found->second;
}

/// The field of that name, or nothing.
Value field(const Record& record, std::string_view name);

}  // namespace bvkit::vestra
