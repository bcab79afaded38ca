/// A named set of attributes and methods that classes take over with `with`.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "bvkit/ExternalLibraries/Vestra/Attribute.hpp"
#include "bvkit/ExternalLibraries/Vestra/Value.hpp"

namespace bvkit::vestra {

struct Role {
    struct Declaration {
        std::string name;
        std::variant<Attribute, Method> member;
    };

    std::string name;
    std::vector<Declaration> declarations;
    /// Checked whenever a consuming class makes an instance.
    std::vector<std::string> requiredMethods;
    std::vector<std::string> excludedRoles;
};

/// A role as one class consumes it.
struct RoleUse {
    std::string role;
    /// Member name to the second name that it gets.
    ByName<std::string> alias;
    /// Members that the class does without.
    std::vector<std::string> excludes;
};

}  // namespace bvkit::vestra
