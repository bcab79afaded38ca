/// The names by which components talk through a notification centre, each with the types of what it carries.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bvkit {

using Crumbs = std::vector<std::string>;

/// A name or a path of names that is only known at run time. Listeners on a prefix hear the deeper paths too.
template <typename... Payload>
struct SignalPath {
    Crumbs crumbs;

    friend SignalPath operator/(SignalPath path, std::string_view crumb) {
        path.crumbs.emplace_back(crumb);
        return path;
    }
};

/// `inline constexpr Signal<int> kMultiplierChange{"kMultiplierChange"};`
template <typename... Payload>
struct Signal {
    std::string_view name;

    SignalPath<Payload...> path() const { return {{std::string(name)}}; }
    friend SignalPath<Payload...> operator/(Signal signal, std::string_view crumb) { return signal.path() / crumb; }
};

/// A signal whose listeners may answer: each gives a `std::optional<Answer>`.
template <typename Answer, typename... Payload>
struct Question {
    std::string_view name;
};

/// Sent just before an ad covers the screen.
inline constexpr Signal<> kBVWillBlockUI{"kBVWillBlockUI"};

}  // namespace bvkit
