/// The module loader: a registry from dotted path to factory for what is chosen by name at run time, such as screens,
/// storage backends, prompts and legacy versions.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "bvkit/BVCore/BVConfig.hpp"

namespace engine {
class Log;
}

namespace bvkit {

class BVRequire {
public:
    /// "bvkit.BVStyle-1" is looked for here first, as "bvkit.old.BVStyle-1".
    static constexpr std::string_view kLegacyFolder = "bvkit.old.";

    BVRequire(engine::Log& log, BVRequireConfig redirections);
    BVRequire(const BVRequire&) = delete;
    BVRequire& operator=(const BVRequire&) = delete;
    ~BVRequire() { unloadAll(); }

    /// The factory runs at the first request; later ones get the same module.
    template <typename Module>
    void define(std::string path, std::type_identity_t<std::function<std::shared_ptr<Module>()>> factory) {
        modules_.insert_or_assign(std::move(path), Entry{&typeid(Module), std::move(factory)});
    }
    template <typename Module>
    void provide(std::string path, std::type_identity_t<Module> module) {
        define<Module>(std::move(path), [made = std::make_shared<Module>(std::move(module))] { return made; });
    }

    /// Null, after a printed message, when there is no such module of that type or its factory throws.
    template <typename Module>
    Module* require(std::string_view name) {
        return static_cast<Module*>(load(name, typeid(Module)));
    }

    /// Whether exactly this path is registered with that type; nothing is loaded or printed.
    template <typename Module>
    bool isDefined(std::string_view path) const {
        const auto found = modules_.find(path);
        return found != modules_.end() && *found->second.type == typeid(Module);
    }

    /// Ends the loaded modules, newest first, and forgets every path.
    void unloadAll();

private:
    struct Entry {
        const std::type_info* type;
        std::function<std::shared_ptr<void>()> factory;
        void* module = nullptr;
    };

    void* load(std::string_view name, const std::type_info& type);
    void* loadExactly(const std::string& path, const std::type_info& type, bool quietly);

    engine::Log& log_;
    BVRequireConfig redirections_;
    std::map<std::string, Entry, std::less<>> modules_;
    std::vector<std::shared_ptr<void>> loaded_;
};

/// The path of a sibling of the module `origin`; each "../" in `path` goes one level up.
std::string relativePath(std::string_view path, std::string_view origin);

}  // namespace bvkit
