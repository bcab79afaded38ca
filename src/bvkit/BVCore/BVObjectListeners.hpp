/// Looks at the listeners of an engine object. An event is named by its member: `&engine::Node::onTouch`.
#pragma once

#include <algorithm>
#include <concepts>
#include <vector>

#include "engine/core/Listeners.hpp"

namespace bvkit {

template <typename Object, typename Event>
bool hasListenerForEvent(const Object& object, Event event) {
    return !(object.*event).empty();
}

/// Copies of the listeners, in the order in which they are called.
template <typename Object, typename Owner, typename Signature>
auto getListenersForEvent(const Object& object, engine::Listeners<Signature> Owner::*event) {
    std::vector<std::function<Signature>> listeners;
    (object.*event).each([&listeners](const auto& listener) { listeners.push_back(listener); });
    return listeners;
}

/// Listeners that cannot be compared, such as lambdas with captures, are the same when they are the same code.
template <typename Object, typename Event, typename Listener>
bool isListenerOnObject(const Object& object, Event event, Listener listener) {
    return std::ranges::any_of(getListenersForEvent(object, event), [&](const auto& registered) {
        const Listener* candidate = registered.template target<Listener>();
        if constexpr (std::equality_comparable<Listener>) {
            return candidate && *candidate == listener;
        } else {
            return candidate != nullptr;
        }
    });
}

}  // namespace bvkit
