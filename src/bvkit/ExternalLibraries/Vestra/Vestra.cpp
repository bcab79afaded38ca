/*
 * Keeps one model's classes, roles and globals under their names and turns misuse into logged
 * errors. Classes and roles share one set of names, which is checked before either map changes, so
 * a refused declaration leaves the registry as it was. `loadClass` and `loadRole` first let `load`
 * ask the host's `loadModule` about an unknown name, then search the map, since the host may have
 * declared it meanwhile.
 */
#include "bvkit/ExternalLibraries/Vestra/Vestra.hpp"

#include <span>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/CallStack.hpp"
#include "engine/core/Error.hpp"

namespace bvkit::vestra {

// The stored function points back at this model, which works because a model is neither copied nor
// moved.
Vestra::Vestra(Options options) : options_(std::move(options)) {
    globals_["print"] = Method([this](Instance&, const Arguments& arguments) {
        std::vector<std::string> texts;
        for (const Value& argument : arguments) {
            texts.push_back(argument.toText());
        }
        if (options_.log) options_.log(fmt::to_string(fmt::join(texts, "\t")));
        return Value();
    });
}

Class& Vestra::declareClass(const std::string& name) {
    return adopt(std::make_unique<Class>(*this, name));
}

Class& Vestra::singleton(const std::string& name) {
    return adopt(std::make_unique<Class>(*this, name, Class::Kind::Singleton));
}

Class& Vestra::abstract(const std::string& name) {
    return adopt(std::make_unique<Class>(*this, name, Class::Kind::Abstract));
}

// The reference is taken before the pointer moves into `classes_`. The class itself stays where it
// is, so the reference and the global go on pointing at it.
Class& Vestra::adopt(std::unique_ptr<Class> declared) {
    Class& adopted = *declared;
    requireFreeName(adopted.name());
    globals_[adopted.name()] = adopted;
    classes_[adopted.name()] = std::move(declared);
    return adopted;
}

Class& Vestra::augment(std::string_view name) {
    Class* augmented = loadClass(std::string(name));
    if (!augmented) argerror("augment", 1, "string or Class expected");
    return *augmented;
}

// The name check has to come before `roles_[role.name]`, which would itself create the entry.
const Role& Vestra::declareRole(Role role) {
    requireFreeName(role.name);
    Role& declared = roles_[role.name];
    declared = std::move(role);
    return declared;
}

Class* Vestra::findClass(std::string_view name) const {
    const auto* found = entry(classes_, name);
    return found ? found->get() : nullptr;
}

// A string is looked up among the classes only, so the name of a role gives null.
Class* Vestra::loadClass(const Value& classOrName) {
    const std::string* name = classOrName.text();
    if (!name) return classOrName.asClass();
    load(*name);
    return findClass(*name);
}

const Role* Vestra::loadRole(std::string_view name) {
    load(name);
    return entry(roles_, name);
}

void Vestra::error(const std::string& message) const {
    logCallStack();
    throw engine::Error(message);
}

void Vestra::argerror(std::string_view operation, int position, std::string_view detail) const {
    error(fmt::format("bad argument #{} to {} ({})", position, operation, detail));
}

// The test compares kinds, but the message names the type, so a wrong instance is reported by its
// class name.
void Vestra::checktype(std::string_view operation, int position, const Value& value, std::string_view kind) const {
    if (value.kind() != kind) argerror(operation, position, fmt::format("{} expected, got {}", kind, value.type()));
}

void Vestra::logCallStack() const {
    if (options_.log) options_.log(engine::callStack());
}

bool Vestra::isDeclared(std::string_view name) const {
    return classes_.contains(name) || roles_.contains(name);
}

void Vestra::requireFreeName(const std::string& name) const {
    if (isDeclared(name)) error(fmt::format("name conflict for module '{}'", name));
}

void Vestra::load(std::string_view name) {
    if (options_.loadModule && !isDeclared(name)) options_.loadModule(*this, name);
}

}  // namespace bvkit::vestra
