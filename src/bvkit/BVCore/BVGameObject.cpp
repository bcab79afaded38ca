/*
 * Runs the lifecycle of a game object through a state machine whose transitions call the start,
 * pause, resume and stop routines. Each routine orders the object's own callback, its children,
 * its timers and transitions, and its signal subscriptions. Since a callback may destroy the
 * object, the routines are cut into steps with a lifetime check before each. Parent and child hold
 * plain pointers to each other, which insertion, removal and destruction keep in agreement.
 */
#include "bvkit/BVCore/BVGameObject.hpp"

#include <algorithm>
#include <set>

#include <fmt/format.h>

namespace bvkit {

BVGameObject::BVGameObject(BVCore& core, GameObjectCallbacks callbacks, GameObjectNotifications notifications)
    : TimerControls(core.runtime.timers()),
      TransitionControls(core.runtime.tweens()),
      core_(core),
      callbacks_(std::move(callbacks)),
      notifications_(std::move(notifications)),
      machine_(*this, lifecycle()) {}

// Unlinks in both directions so that no dangling pointer stays in the tree. Children are neither
// stopped nor destroyed.
BVGameObject::~BVGameObject() {
    if (parent_) std::erase(parent_->children_, this);
    for (BVGameObject* child : children_) {
        child->parent_ = nullptr;
    }
}

std::shared_ptr<const BVGameObject::Machine::Definition> BVGameObject::lifecycle() {
    using Routine = void (BVGameObject::*)(const Delivery&);
    const auto running = [](Routine routine) {
        return [routine](BVGameObject& object, const Delivery& delivery, GameObjectState, GameObjectState) {
            (object.*routine)(delivery);
        };
    };
    // A stop while paused passes through the resume first, so onStop meets the same running timers
    // and listeners as in a live object. If the resume destroys the object, the stop is skipped.
    const auto resumeAndStop = [](BVGameObject& object, const Delivery& delivery, GameObjectState, GameObjectState) {
        object.runSteps({[&] { object.resumeRoutine(delivery); }, [&] { object.stopRoutine(delivery); }});
    };
    // One table serves every object: the routines receive the object as an argument, and nothing
    // belonging to a single object may be captured here.
    static const auto kLifecycle = std::make_shared<const Machine::Definition>(Machine::Definition{
        .initialState = kStateDead,
        .states = {
            {kStateDead, {.transitionTable = {{Input::Start, {kStateAlive, running(&BVGameObject::startRoutine)}}}}},
            {kStateAlive,
             {.transitionTable = {{Input::Pause, {kStatePaused, running(&BVGameObject::pauseRoutine)}},
                                  {Input::Stop, {kStateDead, running(&BVGameObject::stopRoutine)}}}}},
            {kStatePaused,
             {.transitionTable = {{Input::Resume, {kStateAlive, running(&BVGameObject::resumeRoutine)}},
                                  {Input::Stop, {kStateDead, resumeAndStop}}}}},
        }});
    return kLifecycle;
}

void BVGameObject::startRoutine(const Delivery& delivery) {
    // Subscribed before the callback, so a pause or stop signal sent from inside onStart is heard.
    pauseSignal_ = lifecycleSignal(notifications_.pause, Input::Pause);
    stopSignal_ =
        lifecycleSignal(notifications_.stop.empty() ? notifications_.teardown : notifications_.stop, Input::Stop);
    runSteps({[&] { deliver(Input::Start, delivery); }, [this] { forEachChild(&BVGameObject::gameObject_start); }});
}

// Children pause before their parent. Timers and transitions are halted after the callback, so
// those that onPause starts are halted too.
void BVGameObject::pauseRoutine(const Delivery& delivery) {
    resumeSignal_ = lifecycleSignal(notifications_.resume, Input::Resume);
    runSteps({[this] { forEachChild(&BVGameObject::gameObject_pause); }, [&] { deliver(Input::Pause, delivery); },
              [this] {
                  pauseAllTimers();
                  pauseAllTransitions();
                  pauseSignal_.reset();
              }});
}

void BVGameObject::resumeRoutine(const Delivery& delivery) {
    // Listening to the pause signal and running timers come back before the callback, so onResume
    // finds the object fully working.
    pauseSignal_ = lifecycleSignal(notifications_.pause, Input::Pause);
    resumeAllTimers();
    resumeAllTransitions();
    runSteps({[&] { deliver(Input::Resume, delivery); }, [this] { forEachChild(&BVGameObject::gameObject_resume); },
              [this] { resumeSignal_.reset(); }});
}

void BVGameObject::stopRoutine(const Delivery& delivery) {
    runSteps({[this] { forEachChild(&BVGameObject::gameObject_stop); }, [&] { deliver(Input::Stop, delivery); },
              [this] { stopAllTimers(); }, [this] { cancelAllTransitions(); },
              [this] {
                  // The resume signal needs no reset here: a stop from the paused state has gone
                  // through resumeRoutine, which drops it.
                  pauseSignal_.reset();
                  stopSignal_.reset();
                  // Empties the member first and lets the subscriptions end with a local list, so
                  // their destruction does not work on a member that is in use.
                  const auto ended = std::exchange(subscriptions_, {});
              }});
}

void BVGameObject::deliver(Input change, const Delivery& delivery) {
    // A delivery brings the arguments of the operation with it and replaces the plain callbacks.
    if (delivery) return delivery(change);
    switch (change) {
        case Input::Start: return onStart();
        case Input::Stop: return onStop();
        case Input::Pause: return onPause();
        case Input::Resume: return onResume();
    }
}

void BVGameObject::runSteps(std::initializer_list<Callback> steps) {
    // The watch is a local, so it can be asked even after a step has destroyed the object. The
    // steps live in the caller's expression and outlast the loop.
    const auto alive = lifetime_.watch();
    for (const Callback& step : steps) {
        if (alive.expired()) return;
        step();
    }
}

void BVGameObject::forEachChild(Operation operation) {
    const auto alive = lifetime_.watch();
    // Remembers children by lifetime and not by address, so a new child at the address of a
    // destroyed one still counts as new.
    std::set<Lifetime::Watch, std::owner_less<>> handled;
    // Callbacks adopt further children, so passes repeat until one finds nothing new.
    while (!alive.expired()) {
        // Each pass works on a copy, because callbacks may change the list of children. If A and B
        // are children and A adopts C, the first pass handles A and B, the second C, and the third
        // finds nothing. A child removed during a pass is still handled if it exists.
        std::vector<std::pair<BVGameObject*, Lifetime::Watch>> pass;
        for (BVGameObject* child : children_) {
            if (handled.insert(child->lifetime_.watch()).second) pass.emplace_back(child, child->lifetime_.watch());
        }
        if (pass.empty()) return;
        for (const auto& [child, childAlive] : pass) {
            if (!childAlive.expired()) (child->*operation)();
        }
    }
}

BVNotification& BVGameObject::lifecycleCentre() const {
    return notifications_.notificationsObserver ? *notifications_.notificationsObserver : core_.notification;
}

void BVGameObject::feedWithoutPayload(std::string_view signal, Input input) {
    const auto change = [input] {
        switch (input) {
            case Input::Start: return "starts";
            case Input::Stop: return "stops";
            case Input::Pause: return "pauses";
            case Input::Resume: return "resumes";
        }
        return "";
    };
    const std::string report =
        fmt::format("WARNING : BVGameObject : {} was sent with another payload than the object takes; it {} without it",
                    signal, change());
    core_.print(report);
    core_.errors.sendErrorHit(report);
    feed(input);
}

Subscription BVGameObject::lifecycleSignal(std::string_view name, Input input) {
    return name.empty() ? Subscription{} : listenToLifecycleSignal(name, input);
}

Subscription BVGameObject::listenToLifecycleSignal(std::string_view name, Input input) {
    return lifecycleCentre().registerListener(Signal<>{name}, [this, input] { feed(input); });
}

void BVGameObject::gameObject_insert(BVGameObject& child, InsertOptions options) {
    // Inserting a present child again does not list it twice, but still brings it into this
    // object's state.
    if (child.parent_ != this) {
        if (child.parent_) child.parent_->gameObject_remove(child);
        child.parent_ = this;
        children_.push_back(&child);
    }
    if (options.noAutoSync) return;
    // Inside this object's onStart the state is still dead, so a child inserted there is first
    // told to stop; the pass over the children that follows onStart then starts it.
    switch (gameObject_state()) {
        case kStateDead: return child.gameObject_stop();
        case kStateAlive:
            return child.gameObject_state() == kStatePaused ? child.gameObject_resume() : child.gameObject_start();
        case kStatePaused:
            // A dead object has no transition for a pause, so the child must be started first. The
            // steps are guarded by the child's lifetime, not the parent's, since its start may
            // destroy it.
            return child.runSteps({[&] { child.gameObject_start(); }, [&] { child.gameObject_pause(); }});
    }
}

void BVGameObject::gameObject_remove(BVGameObject& child) {
    if (child.parent_ != this) return core_.print("WARNING : BVGameObject : remove - no such child");
    child.parent_ = nullptr;
    std::erase(children_, &child);
}

void BVGameObject::gameObject_removeSelf() {
    if (!parent_) return core_.print("WARNING : BVGameObject : removeSelf - no parent");
    parent_->gameObject_remove(*this);
}

}  // namespace bvkit
