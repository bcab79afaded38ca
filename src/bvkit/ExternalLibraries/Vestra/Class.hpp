/// A class that is declared at run time: attributes, methods, parents, roles and method modifiers.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bvkit/ExternalLibraries/Vestra/Attribute.hpp"
#include "bvkit/ExternalLibraries/Vestra/Instance.hpp"
#include "bvkit/ExternalLibraries/Vestra/Role.hpp"
#include "bvkit/ExternalLibraries/Vestra/Value.hpp"

namespace bvkit::vestra {

class Vestra;

// Accessors are members like any other, so modifiers can wrap them under these names.
std::string getterName(std::string_view attribute);
std::string setterName(std::string_view attribute);

class Class {
public:
    enum class Kind { Ordinary, Singleton, Abstract };
    using Wrapper = std::function<Value(Instance& self, const Method& wrapped, const Arguments& arguments)>;
    using Factory = std::function<Value()>;

    /// Classes are declared through `Vestra`.
    Class(Vestra& model, std::string name, Kind kind = Kind::Ordinary);
    virtual ~Class() = default;
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

    Vestra& model() const { return model_; }
    const std::string& name() const { return name_; }

    void has(const std::string& name, const Attribute& options = {});
    /// "BUILD" is called with the record after construction, "DEMOLISH" by `finalize`.
    void method(const std::string& name, Method function);
    /// Each parent is a class or the name of one.
    void extends(const std::vector<Value>& parents);
    void with(const std::vector<RoleUse>& roles);
    /// What builds the values of the attributes that are injected for `role`.
    void bind(const std::string& role, Factory factory);
    void bind(const std::string& role, const Value& classOrName);
    /// A hook for the instances that are made from now on.
    void overload(Operator operation, Method hook);

    void overrideMethod(const std::string& name, Method function);
    /// A method with `before` or `after` gives nothing.
    void before(const std::string& name, Method function);
    void after(const std::string& name, Method function);
    void around(const std::string& name, Wrapper wrapper);
    void memoize(const std::string& name);
    void mock(const std::string& name, Method function);
    void unmock(const std::string& name);

    /// Fields that are no attributes are ignored. A singleton gives its first instance again.
    InstancePtr newInstance(const Record& record = {});
    void finalize(Instance& instance);

    bool isa(std::string_view className) const;
    bool does(std::string_view roleName) const;
    bool can(std::string_view name);
    /// The class's own or inherited method, else the global of that name, else nothing.
    Value member(std::string_view name);
    /// An own or inherited attribute, or null.
    const Attribute* attribute(std::string_view name);

    const ByName<Attribute>& attributes() const { return attributes_; }
    /// The class's methods without accessors, builders and "BUILD".
    Record methods() const;
    const std::map<Operator, Method>& operatorHooks() const { return hooks_; }
    const std::vector<Class*>& parents() const { return parents_; }
    const std::vector<const Role*>& roles() const { return roles_; }

    [[noreturn]] void raiseMissingMethod(std::string_view operation, std::string_view name) const;

protected:
    /// Sets a member without the checks of `method`.
    void setMember(const std::string& name, Method function);

private:
    Value ownOrInherited(std::string_view name) const;
    const Attribute* findAttribute(std::string_view name) const;
    bool hasMember(std::string_view name);
    Method existingMethod(std::string_view operation, std::string_view name);

    Attribute completed(const std::string& name, const Attribute& options);
    void addAccessors(const std::string& name, const Attribute& attribute);
    void addInjection(const std::string& name, const std::string& role);
    void addRoleDelegations(const std::string& name, const std::string& roleName);
    void addDelegation(const std::string& name, const Delegation& delegation);
    void consume(const Role& role, const RoleUse& use);

    void checkRoles();
    void initialize(Instance& instance, const Record& record);

    Vestra& model_;
    std::string name_;
    Kind kind_;
    ByName<Attribute> attributes_;
    Record members_;
    Record mocks_;
    std::map<Operator, Method> hooks_;
    ByName<Factory> bindings_;
    std::vector<Class*> parents_;
    std::vector<const Role*> roles_;
    std::vector<std::string> consumedRoles_;
    InstancePtr singleInstance_;
};

}  // namespace bvkit::vestra
