/*
 * Resolves names for one object and runs what they lead to. `get` is the common path: `call`,
 * `can` and both mock functions go through it, so an instance's mock hides the class's member.
 * Operators use the hooks copied in at construction.
 */
#include "bvkit/ExternalLibraries/Vestra/Instance.hpp"

#include <utility>

#include <fmt/format.h>

#include "bvkit/ExternalLibraries/Vestra/Class.hpp"
#include "bvkit/ExternalLibraries/Vestra/Vestra.hpp"

namespace bvkit::vestra {

Value Instance::get(std::string_view name) {
    if (const Value* mocked = entry(mocks_, name)) return *mocked;
    if (const MethodPtr getter = class_.member(getterName(name)).function()) return (*getter)(*this, {});
    return class_.member(name);
}

void Instance::set(std::string_view name, const Value& value) {
    const MethodPtr setter = class_.member(setterName(name)).function();
    if (!setter) class_.model().error(fmt::format("Cannot set '{}' (unknown)", name));
    (*setter)(*this, {value});
}

// This runs the getter when the name is an attribute, so asking can compute a lazy value.
bool Instance::can(std::string_view name) {
    return get(name).function() != nullptr;
}

Value Instance::call(std::string_view name, const Arguments& arguments) {
    const MethodPtr function = get(name).function();
    if (!function) class_.raiseMissingMethod("call", name);
    return (*function)(*this, arguments);
}

Value Instance::apply(Operator operation, const Arguments& arguments) {
    if (!overloads(operation)) class_.model().error("The operator is not overloaded in class " + class_.name());
    return hooks_.at(operation)(*this, arguments);
}

void Instance::mock(const std::string& name, Method function) {
    // An attribute that is empty counts as missing here.
    if (get(name).isNothing()) class_.raiseMissingMethod("mock", name);
    mocks_[name] = std::move(function);
}

void Instance::unmock(const std::string& name) {
    if (get(name).isNothing()) class_.raiseMissingMethod("unmock", name);
    mocks_.erase(name);
}

// Nothing is never stored, so an entry in `values_` means that the attribute is set. The accessors
// in `Class` depend on this.
void Instance::store(const std::string& name, const Value& value) {
    if (value.isNothing()) {
        values_.erase(name);
    } else {
        values_[name] = value;
    }
}

}  // namespace bvkit::vestra
