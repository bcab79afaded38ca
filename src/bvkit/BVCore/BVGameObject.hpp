/// The lifecycle of screens, rows, managers and widgets: dead, alive or paused, with timers, tweens, listeners and
/// children that follow.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <vector>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVCore/BVStateMachine.hpp"
#include "bvkit/BVCore/BVTimer.hpp"
#include "bvkit/BVCore/BVTransition.hpp"

namespace bvkit {

enum GameObjectState { kStateDead, kStateAlive, kStatePaused };

/// For game objects that are made without a class of their own.
struct GameObjectCallbacks {
    Callback onStart;
    Callback onStop;
    Callback onPause;
    Callback onResume;
};

/// Names of signals that pause, resume and stop the object from afar; an empty one is not listened to.
struct GameObjectNotifications {
    std::string pause;
    std::string resume;
    std::string stop;
    /// The application's centre when null.
    BVNotification* notificationsObserver = nullptr;
};

/// A base class, with or without a display group beside it. An operation fed from inside one of the object's own
/// callbacks runs after the running one. The tree of game objects owns nothing: a child leaves it when it is destroyed.
class BVGameObject : public TimerControls, public TransitionControls {
public:
    struct InsertOptions {
        bool noAutoSync;
    };

    explicit BVGameObject(BVCore& core, GameObjectCallbacks callbacks = {}, GameObjectNotifications notifications = {});
    virtual ~BVGameObject();

    void gameObject_start() { machine_.transitionWithInput(Input::Start); }
    /// A paused object is resumed first.
    void gameObject_stop() { machine_.transitionWithInput(Input::Stop); }
    void gameObject_pause() { machine_.transitionWithInput(Input::Pause); }
    void gameObject_resume() { machine_.transitionWithInput(Input::Resume); }

    /// Changes only once the callbacks of a change have run: it is still `kStateDead` inside `onStart`.
    GameObjectState gameObject_state() const { return machine_.state(); }
    bool isAlive() const { return gameObject_state() == kStateAlive; }

    /// Adopts `child` and brings it into this object's state.
    void gameObject_insert(BVGameObject& child, InsertOptions options = {});
    /// Forgets `child`, whose state stays as it is.
    void gameObject_remove(BVGameObject& child);
    void gameObject_removeSelf();
    BVGameObject* gameObject_parent() const { return parent_; }

    /// The same, in passing: `bar_ = adopt(add<RhythmBar>(game))`.
    template <std::derived_from<BVGameObject> T>
    std::shared_ptr<T> adopt(std::shared_ptr<T> child) {
        gameObject_insert(*child);
        return child;
    }

    /// Listens to a signal until this object stops. `listener` is a member function or any callable; it takes the
    /// payload, or nothing.
    template <typename AnySignal, typename Listener>
    void listen(const AnySignal& signal, Listener listener) {
        keepUntilStop(core_.notification.registerListener(signal, bound(listener)));
    }
    /// The same for an application-wide event: `listen<engine::FrameEvent>(&Bar::move)`.
    template <typename Event, typename Listener>
    void listen(Listener listener) {
        keepUntilStop(core_.runtime.loop().subscribe<Event>(bound(listener)));
    }
    void keepUntilStop(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

    template <typename... Payload>
    void notify(Signal<Payload...> signal, const std::type_identity_t<Payload>&... payload) const {
        core_.notification.notify(signal, payload...);
    }

    /// `callback`, made to do nothing once this object is destroyed: for answers of services and of the device.
    template <typename Function>
    auto guard(Function callback) const {
        return lifetime_.guard(std::move(callback));
    }
    const Lifetime& lifetime() const { return lifetime_; }

    BVCore& core() const { return core_; }

protected:
    /// Before the children start.
    virtual void onStart() { engine::call(callbacks_.onStart); }
    /// After the children have stopped, and before timers, tweens and listeners end.
    virtual void onStop() { engine::call(callbacks_.onStop); }
    /// After the children have paused.
    virtual void onPause() { engine::call(callbacks_.onPause); }
    /// Before the children resume.
    virtual void onResume() { engine::call(callbacks_.onResume); }

private:
    enum class Input { Start, Stop, Pause, Resume };
    using Machine = BVStateMachine<BVGameObject, GameObjectState, Input>;
    using Operation = void (BVGameObject::*)();

    template <typename Owner, typename Result, typename... Parameters>
    auto bound(Result (Owner::*method)(Parameters...)) {
        return [self = static_cast<Owner*>(this), method](Parameters... arguments) { (self->*method)(arguments...); };
    }
    template <typename Owner, typename Result, typename... Parameters>
    auto bound(Result (Owner::*method)(Parameters...) const) {
        return [self = static_cast<Owner*>(this), method](Parameters... arguments) { (self->*method)(arguments...); };
    }
    template <typename Function>
    static Function bound(Function function) {
        return function;
    }

    static std::shared_ptr<const Machine::Definition> lifecycle();
    void startRoutine();
    void stopRoutine();
    void pauseRoutine();
    void resumeRoutine();
    /// Runs the steps in order, for as long as this object exists.
    void runSteps(std::initializer_list<Callback> steps);
    void forEachChild(Operation operation);
    Subscription listenToLifecycleSignal(const std::string& name, Operation operation);

    BVCore& core_;
    GameObjectCallbacks callbacks_;
    GameObjectNotifications notifications_;
    Machine machine_;
    BVGameObject* parent_ = nullptr;
    std::vector<BVGameObject*> children_;
    std::vector<Subscription> subscriptions_;
    Subscription pauseSignal_;
    Subscription resumeSignal_;
    Subscription stopSignal_;
    Lifetime lifetime_;
};

}  // namespace bvkit
