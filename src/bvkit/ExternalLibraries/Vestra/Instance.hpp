/// One object of a run-time class. The `Vestra` that declared the class must outlive it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/ExternalLibraries/Vestra/Value.hpp"

namespace bvkit::vestra {

/// What a class can give its instances a hook for.
enum class Operator { Text, Equal, Less, LessOrEqual, Add, Subtract, Multiply, Divide, Remainder, Power, Negate };

class Instance : public std::enable_shared_from_this<Instance> {
public:
    /// An element of a `has_many` list that waits for its owner to be saved.
    struct Subobject {
        InstancePtr element;
        std::string link;
    };

    /// What persistent classes keep on their instances.
    struct RowState {
        bool stored = false;
        std::vector<Subobject> subobjects;
    };

    /// Instances are made by `Class::newInstance`.
    explicit Instance(Class& ownClass) : class_(ownClass) {}

    Class& ownClass() const { return class_; }

    /// The attribute through its getter; otherwise the method or global of that name; otherwise nothing.
    Value get(std::string_view name);
    /// Writes through the attribute's setter.
    void set(std::string_view name, const Value& value);
    /// The attributes that hold something, without their getters.
    const Record& values() const { return values_; }

    bool can(std::string_view name);
    Value call(std::string_view name, const Arguments& arguments = {});

    bool overloads(Operator operation) const { return hooks_.contains(operation); }
    Value apply(Operator operation, const Arguments& arguments = {});

    /// Replaces a method for this instance alone, until `unmock`.
    void mock(const std::string& name, Method function);
    void unmock(const std::string& name);

    RowState& rowState() { return rowState_; }

private:
    friend class Class;

    void store(const std::string& name, const Value& value);

    Class& class_;
    Record values_;
    Record mocks_;
    std::map<Operator, Method> hooks_;
    RowState rowState_;
};

}  // namespace bvkit::vestra
