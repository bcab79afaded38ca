/// The lifecycle of screens, rows, managers and widgets: dead, alive or paused, with timers, tweens, listeners and
/// children that follow.
#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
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
    /// The older name of `stop`, heard only when `stop` is empty.
    std::string teardown;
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

    void gameObject_start() { feed(Input::Start); }
    /// A paused object is resumed first.
    void gameObject_stop() { feed(Input::Stop); }
    void gameObject_pause() { feed(Input::Pause); }
    void gameObject_resume() { feed(Input::Resume); }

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
    enum class Input { Start, Stop, Pause, Resume };
    /// Calls the callback of one change with what its operation carries. A stop of a paused object calls it for the
    /// resume too.
    using Delivery = std::function<void(Input change)>;

    /// Feeds an operation to the lifecycle; `delivery` calls its callbacks in place of the ones below.
    void feed(Input input, Delivery delivery = {}) { machine_.transitionWithInput(input, delivery); }
    /// Listens to a lifecycle signal that feeds `input`. This one hears the signal whatever it carries.
    virtual Subscription listenToLifecycleSignal(std::string_view name, Input input);
    BVNotification& lifecycleCentre() const;
    /// For a lifecycle signal that carries another payload than this object takes: reports it and feeds `input`.
    void feedWithoutPayload(std::string_view signal, Input input);

    /// Before the children start.
    virtual void onStart() { engine::call(callbacks_.onStart); }
    /// After the children have stopped, and before timers, tweens and listeners end.
    virtual void onStop() { engine::call(callbacks_.onStop); }
    /// After the children have paused.
    virtual void onPause() { engine::call(callbacks_.onPause); }
    /// Before the children resume.
    virtual void onResume() { engine::call(callbacks_.onResume); }

private:
    using Machine = BVStateMachine<BVGameObject, GameObjectState, Input, Delivery>;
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
    void startRoutine(const Delivery& delivery);
    void stopRoutine(const Delivery& delivery);
    void pauseRoutine(const Delivery& delivery);
    void resumeRoutine(const Delivery& delivery);
    void deliver(Input change, const Delivery& delivery);
    Subscription lifecycleSignal(std::string_view name, Input input);
    /// Runs the steps in order, for as long as this object exists.
    void runSteps(std::initializer_list<Callback> steps);
    void forEachChild(Operation operation);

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

/// A game object whose start, stop, pause and resume may carry `Args` to its callbacks, from the caller or as the
/// payload of a lifecycle signal. From a parent, from an insertion or without them, the callbacks without run.
template <typename... Args>
class BVGameObjectWith : public BVGameObject {
public:
    using BVGameObject::BVGameObject;

    using BVGameObject::gameObject_pause;
    using BVGameObject::gameObject_resume;
    using BVGameObject::gameObject_start;
    using BVGameObject::gameObject_stop;
    void gameObject_start(const Args&... arguments) { feed(Input::Start, carrying(arguments...)); }
    void gameObject_stop(const Args&... arguments) { feed(Input::Stop, carrying(arguments...)); }
    void gameObject_pause(const Args&... arguments) { feed(Input::Pause, carrying(arguments...)); }
    void gameObject_resume(const Args&... arguments) { feed(Input::Resume, carrying(arguments...)); }

protected:
    using BVGameObject::onPause;
    using BVGameObject::onResume;
    using BVGameObject::onStart;
    using BVGameObject::onStop;
    /// Each, unless overridden, calls its kin without arguments.
    virtual void onStart(const Args&... /*arguments*/) { onStart(); }
    virtual void onStop(const Args&... /*arguments*/) { onStop(); }
    virtual void onPause(const Args&... /*arguments*/) { onPause(); }
    virtual void onResume(const Args&... /*arguments*/) { onResume(); }

    /// A signal without them, or with others, is an error of its sender: it is reported, and the object changes as
    /// without them, so that every object that hears the signal still changes.
    Subscription listenToLifecycleSignal(std::string_view name, Input input) override {
        return lifecycleCentre().registerListener(
            Signal<Args...>{name}, [this, input](const Args&... arguments) { feed(input, carrying(arguments...)); },
            [this, name, input] { feedWithoutPayload(name, input); });
    }

private:
    Delivery carrying(const Args&... arguments) {
        return [this, arguments = std::tuple<Args...>(arguments...)](Input change) {
            std::apply(
                [this, change](const Args&... unpacked) {
                    switch (change) {
                        case Input::Start: return onStart(unpacked...);
                        case Input::Stop: return onStop(unpacked...);
                        case Input::Pause: return onPause(unpacked...);
                        case Input::Resume: return onResume(unpacked...);
                    }
                },
                arguments);
        };
    }
};

}  // namespace bvkit
