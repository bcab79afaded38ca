/// What everything that happens over time stands on: the millisecond clock, the application-wide events, the net under
/// callbacks that throw, and the release of objects at the end of a step.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/core/Events.hpp"
#include "engine/core/Listeners.hpp"
#include "engine/core/Time.hpp"

namespace engine {

class Clock;
class Log;

class Loop {
public:
    Loop(const Clock& clock, Log& log);

    /// The millisecond clock. It stands still while the application is suspended.
    Milliseconds now() const;
    bool isSuspended() const { return suspendedAt_.has_value(); }
    void setSuspended(bool suspended);

    /// Listens to the application-wide events of one type; any struct can be one.
    template <typename Event>
    Subscription subscribe(std::function<void(const Event&)> listener) {
        return listeners<Event>().subscribe(std::move(listener));
    }

    /// Calls the event's listeners, oldest first. One that throws does not keep the others from hearing it.
    template <typename Event>
    void dispatch(const Event& event) {
        listeners<Event>().each([&](const auto& listener) { protect([&] { listener(event); }); });
    }

    /// Runs `work`; an exception that leaves it is logged and raised as an `UnhandledErrorEvent`.
    template <typename Work>
    void protect(const Work& work) {
        try {
            work();
        } catch (const std::exception& error) {
            report({.errorMessage = error.what(), .stackTrace = error.what()});
        }
    }
    void report(const UnhandledErrorEvent& error);

    /// Lets go of `object` once the running step is over, so that it can be dropped from inside its own callback.
    void releaseLater(std::shared_ptr<const void> object);
    void releaseNow();

private:
    template <typename Event>
    Listeners<void(const Event&)>& listeners() {
        using List = Listeners<void(const Event&)>;
        std::shared_ptr<void>& list = listeners_[typeid(Event)];
        if (!list) list = std::make_shared<List>();
        return *static_cast<List*>(list.get());
    }

    const Clock& clock_;
    Log& log_;
    Milliseconds timeSuspended_{};
    std::optional<Milliseconds> suspendedAt_;
    bool reporting_ = false;
    std::map<std::type_index, std::shared_ptr<void>> listeners_;
    std::vector<std::shared_ptr<const void>> released_;
};

}  // namespace engine
