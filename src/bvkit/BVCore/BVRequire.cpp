/*
 * Turns a requested name into one or more exact paths, tries them in order, and creates a module
 * at its first successful request. Redirections apply first, and only to names without a version.
 * The registry holds the factories and plain pointers to the modules, while `loaded_` keeps the
 * modules alive in the order they were finished, which `unloadAll` reverses.
 */
#include "bvkit/BVCore/BVRequire.hpp"

#include <fmt/format.h>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"

namespace bvkit {
namespace {

struct ModuleName {
    std::string path;
    std::string name;
    std::string version;

    // "bvkit.BVStyle-1" gives "bvkit.", "BVStyle" and "1". The path keeps its final dot so that
    // the parts can simply be joined; without a dot `rfind` gives `npos`, and adding 1 wraps to 0.
    static ModuleName split(std::string_view text) {
        const std::size_t start = text.rfind('.') + 1;
        const std::string_view last = text.substr(start);
        const std::size_t hyphen = last.find('-');
        return {std::string(text.substr(0, start)), std::string(last.substr(0, hyphen)),
                std::string(hyphen == std::string_view::npos ? "" : last.substr(hyphen + 1))};
    }

    std::string versioned() const { return version.empty() ? name : name + "-" + version; }
};

// "a.b.c" and "a.b.c." both give "a.b."; a single component gives an empty path.
std::string_view withoutLastComponent(std::string_view path) {
    if (path.ends_with('.')) path.remove_suffix(1);
    return path.substr(0, path.rfind('.') + 1);
}

}  // namespace

BVRequire::BVRequire(engine::Log& log, BVRequireConfig redirections)
    : log_(log), redirections_(std::move(redirections)) {}

void* BVRequire::load(std::string_view name, const std::type_info& type) {
    ModuleName request = ModuleName::split(name);
    const auto redirection = redirections_.find(request.name);
    if (request.version.empty() && redirection != redirections_.end()) {
        const std::string requestedPath = request.path;
        request = ModuleName::split(redirection->second);
        // A redirection may name just the module, which then stays in the requested folder.
        if (request.path.empty()) request.path = requestedPath;
    }
    if (!request.version.empty()) {
        // The legacy folder replaces the requested path. A miss here is normal and so is not
        // printed; the versioned path and then the plain name follow.
        if (void* legacy = loadExactly(std::string(kLegacyFolder) + request.versioned(), type, true)) return legacy;
    }
    if (void* module = loadExactly(request.path + request.versioned(), type, false)) return module;
    return loadExactly(request.path + request.name, type, false);
}

void* BVRequire::loadExactly(const std::string& path, const std::type_info& type, bool quietly) {
    try {
        const auto found = modules_.find(path);
        // The type must be the very one registered, since the caller casts the untyped pointer
        // straight to it.
        if (found == modules_.end() || *found->second.type != type) {
            throw engine::Error(fmt::format("module '{}' not found", path));
        }
        Entry& entry = found->second;
        if (!entry.module) {
            std::shared_ptr<void> module = entry.factory();
            entry.module = module.get();
            // Stored after the factory has returned, so modules it requested itself stand earlier
            // in the list and outlive this one. If the factory throws, nothing is kept and the
            // next request runs it again.
            loaded_.push_back(std::move(module));
        }
        return entry.module;
    } catch (const std::exception& error) {
        if (!quietly) log_.print(error.what());
        return nullptr;
    }
}

void BVRequire::unloadAll() {
    // Factories go first: one made by `provide` shares ownership of its module and would keep it
    // alive past the loop.
    modules_.clear();
    while (!loaded_.empty()) {
        loaded_.pop_back();
    }
}

// "../Foo" from "a.b.C" gives "a.Foo": the origin loses its own name, then one level for the
// "../".
std::string relativePath(std::string_view path, std::string_view origin) {
    constexpr std::string_view kUp = "../";
    std::string rest(path);
    origin = withoutLastComponent(origin);
    for (auto at = rest.find(kUp); at != std::string::npos; at = rest.find(kUp, at)) {
        rest.erase(at, kUp.size());
        origin = withoutLastComponent(origin);
    }
    return std::string(origin) + rest;
}

}  // namespace bvkit
