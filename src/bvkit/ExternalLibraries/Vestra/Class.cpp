/*
 * Turns declarations into functions kept by name in one member table and makes instances from
 * them. Attributes become generated getters and setters there, delegations become forwarding
 * functions, and modifiers wrap whatever a lookup finds and store the result under the same name.
 * Lookups fall back to the parents and then to the model's globals, and copy what they inherit
 * into the class, so parents are best complete before their children are used. Creating an
 * instance checks the role rules, fills the attributes of the class and then of its parents, and
 * calls "BUILD" last. The stored functions capture their class by pointer, so it must outlive
 * their use.
 */
#include "bvkit/ExternalLibraries/Vestra/Class.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "bvkit/ExternalLibraries/Vestra/Vestra.hpp"

namespace bvkit::vestra {
namespace {

// Generated members share the table with declared methods, told apart by prefix: an attribute
// `size` can have `_get_size`, `_set_size` and `_build_size`. `methods` filters by the same
// prefixes.
constexpr std::string_view kGetterPrefix = "_get_";
constexpr std::string_view kSetterPrefix = "_set_";
constexpr std::string_view kBuilderPrefix = "_build_";
constexpr std::string_view kBuild = "BUILD";
constexpr std::string_view kDemolish = "DEMOLISH";

/// The operations that every class has, whose names no declaration may take.
constexpr auto kReservedNames = std::to_array<std::string_view>(
    {"type", "can", "isa", "does", "dump", "mock", "unmock", "new", "extends", "with", "memoize", "has", "method",
     "overload", "override", "before", "around", "after", "bind"});

std::string builderName(std::string_view attribute) {
    return std::string(kBuilderPrefix).append(attribute);
}

// An option that is set in `options` replaces the one in `base`, and an unset one leaves it alone.
// Delegations are not merged, because `has` adds those of the new declaration by itself.
Attribute overlaid(Attribute base, const Attribute& options) {
    const auto take = [&](auto... option) { ((base.*option = options.*option ? options.*option : base.*option), ...); };
    // Read-only is final: an overload can turn read-write into read-only, but not the reverse.
    if (base.is != Access::ReadOnly) take(&Attribute::is);
    take(&Attribute::isa, &Attribute::coerce, &Attribute::does, &Attribute::required, &Attribute::defaultValue,
         &Attribute::builder, &Attribute::lazy, &Attribute::lazy_build, &Attribute::reset, &Attribute::trigger);
    base.inject = base.inject || options.inject;
    return base;
}

// A function stands for its result here, which holds for defaults and also for functions that a
// record passes to `newInstance`.
Value evaluated(const Value& value, Instance& instance) {
    const MethodPtr function = value.function();
    return function ? (*function)(instance, {}) : value;
}

// The builder is called by name through the instance, so a child's override or a mock of it takes
// effect. With neither builder nor default the result is nothing.
Value initialValue(const Attribute& attribute, Instance& instance) {
    if (attribute.builder) return instance.call(*attribute.builder);
    return evaluated(attribute.defaultValue.value_or(Value()), instance);
}

// Both functions get the same arguments, and both results are dropped. If the first throws, the
// second does not run.
Method inSequence(Method first, Method second) {
    return [first = std::move(first), second = std::move(second)](Instance& self, const Arguments& arguments) {
        first(self, arguments);
        second(self, arguments);
        return Value();
    };
}

}  // namespace

std::string getterName(std::string_view attribute) {
    return std::string(kGetterPrefix).append(attribute);
}

std::string setterName(std::string_view attribute) {
    return std::string(kSetterPrefix).append(attribute);
}

Class::Class(Vestra& model, std::string name, Kind kind) : model_(model), name_(std::move(name)), kind_(kind) {}

void Class::has(const std::string& name, const Attribute& options) {
    // The check also finds inherited methods, globals and reserved names. Accessors have prefixed
    // names, so overloading an attribute does not trip over its own getter.
    if (hasMember(name)) model_.error("Overwrite definition of method " + name);
    const Attribute attribute = completed(name, options);
    attributes_[name] = attribute;
    // An overload generates its accessors anew, since the earlier ones hold a copy of the earlier
    // options.
    if (attribute.is) addAccessors(name, attribute);
    if (attribute.inject) {
        if (!attribute.does) model_.error("The inject option requires a does option");
        addInjection(name, *attribute.does);
    }
    // This reads `options` and not the merged attribute: delegations of an overloaded attribute
    // are already members, and adding them again would raise a duplicate error.
    for (const Delegation& delegation : options.handles) {
        addDelegation(name, delegation);
    }
    if (options.handlesRole) addRoleDelegations(name, *options.handlesRole);
}

// Merges first and checks afterwards, so an overload can fail over an option it inherits: `reset`
// laid over a `required` attribute raises. Inherited attributes count as existing, so redeclaring
// one needs `overloads`.
Attribute Class::completed(const std::string& name, const Attribute& options) {
    const Attribute* existing = attribute(name);
    if (options.overloads && !existing) model_.error("Cannot overload unknown attribute " + name);
    if (!options.overloads && existing) model_.error("Duplicate definition of attribute " + name);

    Attribute result = existing ? overlaid(*existing, options) : options;
    if (result.reset == true && result.required == true) {
        model_.error("The reset option is incompatible with required option");
    }
    if (result.inject || result.lazy_build == true) {
        // For an attribute `size` the builder becomes `_build_size`, whatever builder was given.
        // This must precede the checks below, which then reject an additional default and accept
        // the attribute as lazy.
        result.lazy_build = result.lazy = result.reset = true;
        result.builder = builderName(name);
    }
    if (result.trigger && !*result.trigger) model_.error("The trigger option requires a function");
    if (result.defaultValue && result.builder) model_.error("The options default and builder are not compatible");
    if (result.isLazy() && !result.defaultValue && !result.builder) {
        model_.error("The lazy option implies the builder or default option");
    }
    return result;
}

// Both accessors keep a copy of the options and the declaring class, while `self` may belong to a
// child that inherited them.
void Class::addAccessors(const std::string& name, const Attribute& attribute) {
    setMember(setterName(name), [this, name, attribute](Instance& self, const Arguments& arguments) {
        const Value given = arguments.empty() ? Value() : arguments.front();
        // A read-only attribute that is not lazy can be written once while it is empty; the next
        // write raises. A lazy one takes no write at all, since its value comes from the builder
        // or default.
        const bool isFixed = attribute.is == Access::ReadOnly && (attribute.isLazy() || self.values_.contains(name));
        // Writing nothing, or calling the setter without arguments, clears an attribute with
        // `reset`, even a read-only one. A lazy attribute is then computed again at the next read.
        const bool isReset = attribute.reset == true && given.isNothing();
        if (isFixed && !isReset) model_.error(fmt::format("Cannot set a read-only attribute ({})", name));
        // The validated value, not the given one, is stored, handed to the trigger and returned.
        // The trigger runs after the store, so it reads the new value from the instance.
        Value value = model_.types().validate(name, attribute, given);
        self.store(name, value);
        if (attribute.trigger) (*attribute.trigger)(self, value);
        return value;
    });
    setMember(getterName(name), [this, name, attribute](Instance& self, const Arguments&) {
        // The presence of an entry marks a lazy attribute as computed. If the validated value is
        // nothing, no entry is stored and the next read computes it again.
        if (attribute.isLazy() && !self.values_.contains(name)) {
            self.store(name, model_.types().validate(name, attribute, initialValue(attribute, self)));
        }
        return field(self.values_, name);
    });
}

// Provides the builder that `completed` has named. The binding is looked up when the builder runs,
// so `bind` may follow `has`. It is taken from the instance's own class and not from parents, so a
// child that inherits the attribute needs a binding of its own.
void Class::addInjection(const std::string& name, const std::string& role) {
    setMember(builderName(name), [this, role](Instance& self, const Arguments&) {
        const Factory* factory = entry(self.ownClass().bindings_, role);
        if (!factory) model_.error(fmt::format("No binding found for {} in class {}", role, self.ownClass().name()));
        return (*factory)();
    });
}

void Class::addRoleDelegations(const std::string& name, const std::string& roleName) {
    const Role* role = model_.loadRole(roleName);
    if (!role) model_.error("The handles option requires a table or a Role");
    // `has` stores the attribute before it calls this, which `at` relies on.
    if (attributes_.at(name).does != roleName) {
        model_.error("The handles option requires a does option with the same role");
    }
    for (const Role::Declaration& declaration : role->declarations) {
        if (std::holds_alternative<Method>(declaration.member)) addDelegation(name, {declaration.name});
    }
    // Only the name is recorded, which makes `does` true. The role stays out of `roles_`, so
    // `checkRoles` does not apply its exclusions and required methods.
    consumedRoles_.push_back(roleName);
}

// The attribute is read at each call, so the delegation follows a replaced value. Reading through
// the getter also builds a lazy value; an attribute without accessors is read straight from the
// stored values.
void Class::addDelegation(const std::string& name, const Delegation& delegation) {
    if (hasMember(delegation.name)) model_.error("Duplicate definition of method " + delegation.name);
    setMember(delegation.name, [this, name, delegation](Instance& self, const Arguments& arguments) {
        const std::string target = delegation.target.value_or(delegation.name);
        const bool hasGetter = self.ownClass().can(getterName(name));
        const InstancePtr value = (hasGetter ? self.get(name) : field(self.values_, name)).instance();
        if (!value || !value->can(target)) {
            model_.error(fmt::format("Cannot delegate {} from {} ({})", delegation.name, name, target));
        }
        return value->call(target, arguments);
    });
}

void Class::method(const std::string& name, Method function) {
    if (attribute(name)) model_.error("Overwrite definition of attribute " + name);
    // Inherited methods count as duplicates too; replacing one takes `overrideMethod`.
    if (hasMember(name)) model_.error("Duplicate definition of method " + name);
    setMember(name, std::move(function));
}

void Class::extends(const std::vector<Value>& parents) {
    int position = 0;
    for (const Value& given : parents) {
        ++position;
        Class* parent = model_.loadClass(given);
        if (!parent) model_.argerror("extends", position, "string or Class expected");
        // `isa` is true for the class itself, so this also stops a class from extending itself.
        if (parent->isa(name_)) {
            model_.error(fmt::format("Circular class structure between '{}' and '{}'", name_, parent->name_));
        }
        parents_.push_back(parent);
        // The parent's roles are copied as they are now, for `checkRoles` to test against this
        // class. Their names need no copy, because `does` asks the parents.
        roles_.insert(roles_.end(), parent->roles_.begin(), parent->roles_.end());
    }
}

void Class::with(const std::vector<RoleUse>& roles) {
    int position = 0;
    for (const RoleUse& use : roles) {
        ++position;
        const Role* role = model_.loadRole(use.role);
        if (!role) model_.argerror("with", position, "string or Role expected");
        consume(*role, use);
    }
}

// Declarations pass through `has` and `method`, so a clash with an existing name raises. The role
// is kept by pointer and must outlive the class.
void Class::consume(const Role& role, const RoleUse& use) {
    consumedRoles_.push_back(role.name);
    roles_.push_back(&role);
    for (const auto& [name, declared] : role.declarations) {
        if (const auto* options = std::get_if<Attribute>(&declared)) {
            has(name, *options);
        } else {
            method(name, std::get<Method>(declared));
        }
    }
    // Aliases come before exclusions, so that a method can be renamed: with alias `run` to `start`
    // and `run` excluded, only `start` remains. The other order would find no `run` to alias.
    for (const auto& [name, alias] : use.alias) {
        setMember(alias, existingMethod("alias", name));
    }
    for (const std::string& name : use.excludes) {
        members_.erase(name);
    }
}

void Class::bind(const std::string& role, Factory factory) {
    // `try_emplace` keeps the first binding, so a duplicate raises without replacing it.
    if (!bindings_.try_emplace(role, std::move(factory)).second) model_.error("Duplicate binding of " + role);
}

void Class::bind(const std::string& role, const Value& classOrName) {
    Class* implementation = model_.loadClass(classOrName);
    if (!implementation) model_.argerror("bind", 2, "function or string or Class expected");
    // The class is resolved now, but an instance is made for each injection; a singleton class
    // gives the same one each time.
    bind(role, Factory([implementation] { return implementation->newInstance(); }));
}

void Class::overload(Operator operation, Method hook) {
    hooks_[operation] = std::move(hook);
}

void Class::overrideMethod(const std::string& name, Method function) {
    // Called only for its check: the name must already lead to a function.
    existingMethod("override", name);
    setMember(name, std::move(function));
}

void Class::before(const std::string& name, Method function) {
    // The existing function is fetched before the name is overwritten. Modifiers therefore nest,
    // and the `before` added last runs first. An inherited method is wrapped for this class and
    // unchanged in the parent.
    setMember(name, inSequence(std::move(function), existingMethod("before", name)));
}

void Class::after(const std::string& name, Method function) {
    setMember(name, inSequence(existingMethod("after", name), std::move(function)));
}

// The wrapper receives the earlier function and decides whether, how often and with which
// arguments it runs; its result is the method's result.
void Class::around(const std::string& name, Wrapper wrapper) {
    setMember(name, [wrapper = std::move(wrapper), wrapped = existingMethod("around", name)](
                        Instance& self, const Arguments& arguments) { return wrapper(self, wrapped, arguments); });
}

void Class::memoize(const std::string& name) {
    setMember(name,
              [this, name, wrapped = existingMethod("memoize", name)](Instance& self, const Arguments& arguments) {
                  return model_.cache().call(name, wrapped, self, arguments);
              });
}

// The mock lies in a table of its own that `member` reads first, so `unmock` uncovers the
// unchanged method. Children do not see it, as inheritance reads only `members_`.
void Class::mock(const std::string& name, Method function) {
    existingMethod("mock", name);
    mocks_[name] = std::move(function);
}

void Class::unmock(const std::string& name) {
    existingMethod("unmock", name);
    mocks_.erase(name);
}

InstancePtr Class::newInstance(const Record& record) {
    if (kind_ == Kind::Abstract) model_.error("Cannot instanciate an abstract class " + name_);
    // Later calls for a singleton ignore their record.
    if (singleInstance_) return singleInstance_;
    // Roles are checked here and not in `with`, so that required methods may be declared after the
    // role is consumed.
    checkRoles();
    auto instance = std::make_shared<Instance>(*this);
    initialize(*instance, record);
    // One "BUILD" runs: the class's own or the first inherited one. Parents' versions are not
    // chained.
    if (can(kBuild)) instance->call(kBuild, {Table{.fields = record}});
    // Kept only after "BUILD" has returned, so a failed construction leaves no singleton behind.
    if (kind_ == Kind::Singleton) singleInstance_ = instance;
    return instance;
}

void Class::checkRoles() {
    for (const Role* role : roles_) {
        for (const std::string& other : role->excludedRoles) {
            if (does(other)) model_.error(fmt::format("Role {} excludes role {}", role->name, other));
        }
        for (const std::string& required : role->requiredMethods) {
            if (!hasMember(required)) model_.error(fmt::format("Role {} requires method {}", role->name, required));
        }
    }
}

// Fills the class's own attributes before those of the parents, so a child's value or default
// takes precedence over a parent's.
void Class::initialize(Instance& instance, const Record& record) {
    for (const auto& [name, attribute] : attributes_) {
        if (const Value* held = entry(instance.values_, name)) {
            // A value that a child has already stored is checked against the parent's options too,
            // but not replaced.
            model_.types().validate(name, attribute, *held);
            continue;
        }
        const Value given = field(record, name);
        // With a default of 3, a record holding 5 gives 5 and an empty record gives 3. A lazy
        // attribute missing from the record stays empty until its getter runs.
        const bool needsInitial = given.isNothing() && !attribute.isLazy();
        const Value value = needsInitial ? initialValue(attribute, instance) : evaluated(given, instance);
        instance.store(name, model_.types().validate(name, attribute, value));
    }
    // `insert` keeps existing keys, so the hook of the nearest class wins over those of its
    // parents.
    instance.hooks_.insert(hooks_.begin(), hooks_.end());
    for (Class* parent : parents_) {
        parent->initialize(instance, record);
    }
}

void Class::finalize(Instance& instance) {
    if (can(kDemolish)) instance.call(kDemolish);
}

bool Class::isa(std::string_view className) const {
    return name_ == className ||
           std::ranges::any_of(parents_, [&](const Class* parent) { return parent->isa(className); });
}

bool Class::does(std::string_view roleName) const {
    return std::ranges::count(consumedRoles_, roleName) > 0 ||
           std::ranges::any_of(parents_, [&](const Class* parent) { return parent->does(roleName); });
}

bool Class::can(std::string_view name) {
    return member(name).function() != nullptr;
}

// The order is mock, own, inherited, global.
Value Class::member(std::string_view name) {
    if (const Value* mocked = entry(mocks_, name)) return *mocked;
    if (const Value* own = entry(members_, name)) return *own;
    Value inherited = ownOrInherited(name);
    if (inherited.isNothing()) return field(model_.globals(), name);
    // The copy makes later lookups direct, but it also freezes the method: changes made to the
    // parent afterwards no longer reach this class. Globals are not copied and stay current.
    return members_[std::string(name)] = std::move(inherited);
}

// Searches depth-first in the order of `extends`, and the first hit wins.
Value Class::ownOrInherited(std::string_view name) const {
    if (const Value* own = entry(members_, name)) return *own;
    for (const Class* parent : parents_) {
        if (Value inherited = parent->ownOrInherited(name); !inherited.isNothing()) return inherited;
    }
    return {};
}

// An inherited attribute is copied into this class, which from then on treats it as its own. An
// existing entry is left as it is.
const Attribute* Class::attribute(std::string_view name) {
    const Attribute* found = findAttribute(name);
    return found ? &attributes_.try_emplace(std::string(name), *found).first->second : nullptr;
}

const Attribute* Class::findAttribute(std::string_view name) const {
    const Attribute* found = entry(attributes_, name);
    for (const Class* parent : parents_) {
        if (!found) found = parent->findAttribute(name);
    }
    return found;
}

Record Class::methods() const {
    Record methods = members_;
    // Inherited methods appear as well once a lookup has copied them. Declared methods that begin
    // with one of the prefixes are left out.
    std::erase_if(methods, [](const auto& method) {
        const std::string& name = method.first;
        return name == kBuild || name.starts_with(kGetterPrefix) || name.starts_with(kSetterPrefix) ||
               name.starts_with(kBuilderPrefix);
    });
    return methods;
}

bool Class::hasMember(std::string_view name) {
    return std::ranges::count(kReservedNames, name) > 0 || !member(name).isNothing();
}

// Returns a copy, which a wrapper needs: looked up by name at call time, it would find itself and
// recurse without end. While a class mock is set, the copy is that of the mock.
Method Class::existingMethod(std::string_view operation, std::string_view name) {
    const MethodPtr function = member(name).function();
    if (!function) raiseMissingMethod(operation, name);
    return *function;
}

void Class::raiseMissingMethod(std::string_view operation, std::string_view name) const {
    model_.error(fmt::format("Cannot {} non-existent method {} in class {}", operation, name, name_));
}

void Class::setMember(const std::string& name, Method function) {
    members_[name] = std::move(function);
}

}  // namespace bvkit::vestra
