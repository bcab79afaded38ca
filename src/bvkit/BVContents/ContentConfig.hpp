/// How a content is asked for, by module path with its parameters or by a factory, and how a path is given its content.
#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "bvkit/BVCore/BVRequire.hpp"
#include "bvkit/BVCore/Vocabulary.hpp"

namespace bvkit {

class BVContent;
class BVContentStack;

using ContentFactory = std::function<Ref<BVContent>(BVContentStack&)>;

/// A value that a signal can carry: `{kPopupText, PopupText::Params{.text = "Hi"}}`, a bare path, or a factory.
class ContentConfig {
public:
    /// Asks for the default content.
    ContentConfig() = default;
    template <std::convertible_to<std::string_view> Path>
    ContentConfig(const Path& path) : path_(std::string_view(path)) {}
    template <typename Params>
    ContentConfig(std::string_view path, Params params) : path_(path), params_(std::move(params)) {}
    template <std::invocable<BVContentStack&> Factory>
    ContentConfig(Factory factory) : factory_(std::move(factory)) {}

    /// Empty for a factory.
    const std::string& path() const { return path_; }
    /// Null when it carries none of that type.
    template <typename Params>
    const Params* findParams() const {
        return std::any_cast<Params>(&params_);
    }
    /// The defaults when it carries none; throws when they are another content's.
    template <typename Params>
    Params params() const {
        if (const Params* given = findParams<Params>()) return *given;
        engine::require(!params_.has_value(), "ERROR : BVContentStack : wrong kind of parameters for " + path_);
        return Params{};
    }

    /// The default content stands in when the path cannot be loaded.
    Ref<BVContent> make(BVContentStack& stack) const;

private:
    std::string path_;
    std::any params_;
    ContentFactory factory_;
};

/// What the loader holds under a content's path.
struct ContentModule {
    std::function<Ref<BVContent>(BVContentStack&, const ContentConfig&)> create;
};

/// Makes `path` stand for `Content(stack, lent..., params)`. The last argument is a `Content::Params`, and is left out
/// when there is no such type. What is lent must outlive the pushes.
template <typename Content, typename... Lent>
void defineContent(BVRequire& loader, std::string_view path, Lent&... lent) {
    const auto create = [&lent...](BVContentStack& stack, [[maybe_unused]] const ContentConfig& config) {
        if constexpr (requires { typename Content::Params; }) {
            return std::make_shared<Content>(stack, lent..., config.params<typename Content::Params>());
        } else {
            return std::make_shared<Content>(stack, lent...);
        }
    };
    loader.provide<ContentModule>(std::string(path), {create});
}

}  // namespace bvkit
