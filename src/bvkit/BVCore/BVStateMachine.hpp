/// A table-driven state machine. Inputs that arrive during a transition wait and run afterwards, in order.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/core/Lifetime.hpp"

namespace bvkit {

/// Callbacks get the owner first, so its member functions serve as they are and one definition serves many machines.
/// `Params` travel with each input. A callback may destroy the machine.
template <typename Owner, typename State, typename Input, typename... Params>
class BVStateMachine {
public:
    using Action = std::function<void(Owner&, const Params&...)>;
    using TransitionAction = std::function<void(Owner&, const Params&..., State from, State to)>;

    struct Transition {
        Transition(State target, TransitionAction action = {}) : state(target), onTransition(std::move(action)) {}

        State state;
        TransitionAction onTransition;
    };

    struct StateRecord {
        Action onEnter;
        Action onExit;
        std::map<Input, Transition> transitionTable;
    };

    struct Definition {
        State initialState;
        std::map<State, StateRecord> states;
        std::tuple<Params...> initialParameters{};
    };

    /// Stands in the initial state; no callback runs.
    BVStateMachine(Owner& owner, std::shared_ptr<const Definition> definition)
        : owner_(owner), definition_(std::move(definition)) {
        loadState(definition_->initialState);
    }
    BVStateMachine(Owner& owner, Definition definition)
        : BVStateMachine(owner, std::make_shared<const Definition>(std::move(definition))) {}

    /// The old state until the transition's own callback has run; the new one from `onEnter` on.
    State state() const { return state_; }
    bool machineIsOnTransition() const { return onTransition_; }

    /// An input that the current state's table lacks does nothing.
    void transitionWithInput(Input input, const Params&... params) {
        queue_.emplace_back(input, params...);
        if (onTransition_) return;
        onTransition_ = true;
        const auto alive = lifetime_.watch();
        try {
            while (!alive.expired() && !queue_.empty()) {
                feedNext();
            }
        } catch (...) {
            if (!alive.expired()) endTransition();
            throw;
        }
        if (!alive.expired()) endTransition();
    }

    /// Exits, runs `onTransition`, loads and enters, at once and without the queue.
    void setState(State target, const TransitionAction& onTransition, const Params&... params) {
        const auto alive = lifetime_.watch();
        const auto definition = definition_;
        const State from = state_;
        exitState(params...);
        if (!alive.expired() && onTransition) onTransition(owner_, params..., from, target);
        if (alive.expired()) return;
        loadState(target);
        enterState(params...);
    }

    void resetState() {
        std::apply([this](const Params&... params) { setState(definition_->initialState, {}, params...); },
                   definition_->initialParameters);
    }
    void resetState(const Params&... params) requires(sizeof...(Params) > 0) {
        setState(definition_->initialState, {}, params...);
    }

    /// Makes the state current without calling anything.
    void loadState(State state) {
        const auto found = definition_->states.find(state);
        engine::require(found != definition_->states.end(),
                        "ERROR : BVUtil :  loadMachineState - Attempt to transition to nil state.");
        state_ = state;
        record_ = &found->second;
    }
    void enterState(const Params&... params) { run(record_->onEnter, params...); }
    void exitState(const Params&... params) { run(record_->onExit, params...); }

private:
    void run(const Action& action, const Params&... params) {
        const auto definition = definition_;
        if (action) action(owner_, params...);
    }

    void feedNext() {
        const auto waiting = std::move(queue_.front());
        queue_.erase(queue_.begin());
        std::apply(
            [this](const Input& input, const Params&... params) {
                const auto found = record_->transitionTable.find(input);
                if (found == record_->transitionTable.end()) return;
                setState(found->second.state, found->second.onTransition, params...);
            },
            waiting);
    }

    void endTransition() {
        onTransition_ = false;
        queue_.clear();
    }

    Owner& owner_;
    std::shared_ptr<const Definition> definition_;
    State state_{};
    const StateRecord* record_ = nullptr;
    std::vector<std::tuple<Input, Params...>> queue_;
    bool onTransition_ = false;
    engine::Lifetime lifetime_;
};

}  // namespace bvkit
