/// The record store's object model: the registry of run-time classes, roles and types, and the way they raise errors.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "bvkit/ExternalLibraries/Vestra/Class.hpp"
#include "bvkit/ExternalLibraries/Vestra/MemoCache.hpp"
#include "bvkit/ExternalLibraries/Vestra/Role.hpp"
#include "bvkit/ExternalLibraries/Vestra/Types.hpp"
#include "bvkit/ExternalLibraries/Vestra/Value.hpp"

namespace bvkit::vestra {

class Vestra {
public:
    struct Options {
        /// Gets the call stack of every error, and what the global `print` is given.
        std::function<void(std::string_view text)> log;
        /// Whether a failure of the database logs no call stack: where each failure of the disk is reported on a line
        /// of its own, and tried again while it lasts. Off in a model made with `{}`.
        bool quietDatabaseFailures;
        /// Asked to declare a class or role that is named before it is known.
        std::function<void(Vestra& model, std::string_view name)> loadModule;
    };

    explicit Vestra(Options options = {});
    Vestra(const Vestra&) = delete;
    Vestra& operator=(const Vestra&) = delete;

    // Each of these also makes the class the global of its name.
    Class& declareClass(const std::string& name);
    Class& singleton(const std::string& name);
    Class& abstract(const std::string& name);
    /// Registers a class of a derived kind.
    Class& adopt(std::unique_ptr<Class> declared);

    /// A declared or loadable class, for further declarations.
    Class& augment(std::string_view name);
    const Role& declareRole(Role role);

    const ByName<std::unique_ptr<Class>>& classes() const { return classes_; }
    /// Null when it is not declared.
    Class* findClass(std::string_view name) const;
    /// The class that a value is or names, loaded if need be; otherwise null.
    Class* loadClass(const Value& classOrName);
    const Role* loadRole(std::string_view name);

    /// Where the look-up of a member ends when no class has it.
    Record& globals() { return globals_; }
    Types& types() { return types_; }
    MemoCache& cache() { return cache_; }

    /// Logs the call stack and throws an `engine::Error`.
    [[noreturn]] void error(const std::string& message) const;
    [[noreturn]] void argerror(std::string_view operation, int position, std::string_view detail) const;
    void checktype(std::string_view operation, int position, const Value& value, std::string_view kind) const;
    void logCallStack() const;
    bool logsDatabaseFailures() const { return !options_.quietDatabaseFailures; }

private:
    bool isDeclared(std::string_view name) const;
    void requireFreeName(const std::string& name) const;
    void load(std::string_view name);

    Options options_;
    Types types_{*this};
    MemoCache cache_;
    ByName<Role> roles_;
    ByName<std::unique_ptr<Class>> classes_;
    Record globals_;
};

}  // namespace bvkit::vestra
