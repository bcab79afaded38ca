/// The options that an attribute is declared with.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bvkit/ExternalLibraries/Vestra/Value.hpp"

namespace bvkit::vestra {

enum class Access { ReadOnly, ReadWrite };

/// A method that is passed on to an attribute's value.
struct Delegation {
    std::string name;
    /// The value's method, when it is not called `name` too.
    std::optional<std::string> target;
};

struct Attribute {
    /// Lays these options over those of an attribute that the class already has.
    bool overloads = false;
    /// Without it the attribute gets neither getter nor setter.
    std::optional<Access> is;
    /// A kind, a class, a declared type, "table<V>" or "table<K,V>".
    std::optional<std::string> isa;
    std::optional<bool> coerce;
    /// A role that every value must consume.
    std::optional<std::string> does;
    std::optional<bool> required;
    /// A function is called with the instance; a table is shared by all instances.
    std::optional<Value> defaultValue;
    /// The method that computes the initial value.
    std::optional<std::string> builder;
    /// The initial value is computed at the first read.
    std::optional<bool> lazy;
    /// Stands for `lazy`, `reset` and the builder "_build_" followed by the name.
    std::optional<bool> lazy_build;
    /// A read-only attribute may be cleared.
    std::optional<bool> reset;
    /// Called after every write through the setter.
    std::optional<std::function<void(Instance&, const Value&)>> trigger;
    std::vector<Delegation> handles;
    /// Delegates all methods of this role, which `does` must name too.
    std::optional<std::string> handlesRole;
    /// The value is built, at the first read, by the class's binding for the role `does`.
    bool inject = false;

    bool isLazy() const { return lazy.value_or(false); }
};

}  // namespace bvkit::vestra
