/// Publish and subscribe: a component sends a signal, and every listener is called before `notify` returns.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "bvkit/BVCore/Signal.hpp"
#include "engine/core/Subscription.hpp"

namespace bvkit {

/// Listeners of the shortest prefix run first. Those of one path run newest first; a removal moves the newest into the
/// freed place. One that is added during a notify of its path waits for the next. An exception ends the notify, and so
/// does a payload that a listener does not take, unless the listener says what to do then.
class BVNotification {
public:
    BVNotification();
    BVNotification(const BVNotification&) = delete;
    BVNotification& operator=(const BVNotification&) = delete;

    /// `listener` takes the payload, or nothing at all. It listens until the subscription is reset or dropped.
    template <typename... Payload, typename Listener>
    engine::Subscription registerListener(const SignalPath<Payload...>& signal, Listener listener) {
        if constexpr (std::invocable<Listener&, const Payload&...> && sizeof...(Payload) > 0) {
            using Arguments = std::tuple<const Payload&...>;
            return add(signal.crumbs, &typeid(Arguments), [listener](const void* arguments) mutable {
                std::apply(listener, *static_cast<const Arguments*>(arguments));
            });
        } else {
            return add(signal.crumbs, nullptr, [listener](const void*) mutable { listener(); });
        }
    }
    template <typename... Payload, typename Listener>
    engine::Subscription registerListener(Signal<Payload...> signal, Listener listener) {
        return registerListener(signal.path(), std::move(listener));
    }
    /// The same, with `otherwise` called in its place when the signal carries another payload than `listener` takes.
    template <typename... Payload, typename Listener>
    engine::Subscription registerListener(Signal<Payload...> signal, Listener listener,
                                          std::function<void()> otherwise) {
        using Arguments = std::tuple<const Payload&...>;
        return add(
            signal.path().crumbs, &typeid(Arguments),
            [listener](const void* arguments) mutable {
                std::apply(listener, *static_cast<const Arguments*>(arguments));
            },
            std::move(otherwise));
    }
    template <typename Answer, typename... Payload, typename Listener>
    engine::Subscription registerListener(Question<Answer, Payload...> question, Listener listener) {
        return registerListener(Signal<std::vector<Answer>*, Payload...>{question.name},
                                [listener](std::vector<Answer>* answers, const Payload&... payload) mutable {
                                    std::optional<Answer> answer = listener(payload...);
                                    if (answer) answers->push_back(std::move(*answer));
                                });
    }

    void deregisterListener(engine::Subscription& subscription) { subscription.reset(); }
    /// Removes every listener of that name and of the paths below it.
    void deregisterAll(std::string_view name);

    template <typename... Payload>
    void notify(Signal<Payload...> signal, const std::type_identity_t<Payload>&... payload) {
        const std::tuple<const Payload&...> arguments{payload...};
        send({&signal.name, 1}, typeid(arguments), &arguments);
    }
    template <typename... Payload>
    void notify(const SignalPath<Payload...>& signal, const std::type_identity_t<Payload>&... payload) {
        const std::tuple<const Payload&...> arguments{payload...};
        send(std::vector<std::string_view>(signal.crumbs.begin(), signal.crumbs.end()), typeid(arguments), &arguments);
    }
    /// Gives the answers in the order of the calls.
    template <typename Answer, typename... Payload>
    std::vector<Answer> notify(Question<Answer, Payload...> question, const std::type_identity_t<Payload>&... payload) {
        std::vector<Answer> answers;
        notify(Signal<std::vector<Answer>*, Payload...>{question.name}, &answers, payload...);
        return answers;
    }

private:
    struct Entry;
    struct Node;
    using ErasedListener = std::function<void(const void* arguments)>;

    engine::Subscription add(const Crumbs& crumbs, const std::type_info* payload, ErasedListener listener,
                             std::function<void()> otherPayload = {});
    void send(std::span<const std::string_view> crumbs, const std::type_info& payload, const void* arguments);

    std::shared_ptr<Node> root_;
};

}  // namespace bvkit
