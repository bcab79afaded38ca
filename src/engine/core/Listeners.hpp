/// A list of listeners that bears additions, removals and its own destruction while it dispatches.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Subscription.hpp"

namespace engine {

using Callback = std::function<void()>;

/// Calls a copy of `callback`, if there is one, so that it may replace or destroy the original.
template <typename Result, typename... Parameters, typename... Arguments>
void call(const std::function<Result(Parameters...)>& callback, Arguments&&... arguments) {
    if (const auto copy = callback) copy(std::forward<Arguments>(arguments)...);
}

/// The part of `Listeners` that does not depend on their signature.
class ListenerList {
public:
    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    ~ListenerList() { clear(); }

    bool empty() const;
    void clear();

protected:
    Subscription append(std::shared_ptr<const void> listener);
    /// Visits, oldest first, the listeners that were there at the start and still are at their turn.
    void forEach(const std::function<void(const void*)>& visit) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

template <typename Signature>
class Listeners;

/// With the result `bool`, a listener answers whether it handled the event.
template <typename Result, typename... Parameters>
class Listeners<Result(Parameters...)> : public ListenerList {
public:
    using Listener = std::function<Result(Parameters...)>;

    /// Listens for as long as the subscription is held.
    Subscription subscribe(Listener listener) { return append(std::make_shared<Listener>(std::move(listener))); }

    /// Listens for as long as this list lives: for an object's own events and those of its parts.
    void add(Listener listener) { subscribe(std::move(listener)).release(); }

    /// Calls every listener. With the result `bool`: whether any handled the event.
    Result dispatch(Parameters... arguments) const {
        [[maybe_unused]] bool handled = false;
        each([&](const Listener& listener) {
            if constexpr (std::is_void_v<Result>) {
                listener(arguments...);
            } else if (listener(arguments...)) {
                handled = true;
            }
        });
        if constexpr (!std::is_void_v<Result>) return handled;
    }

    /// For dispatchers that wrap each call.
    template <typename Visit>
    void each(const Visit& visit) const {
        forEach([&visit](const void* listener) { visit(*static_cast<const Listener*>(listener)); });
    }
};

}  // namespace engine
