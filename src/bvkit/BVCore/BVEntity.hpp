/// The lifecycle that came before the game object: init, pause, resume and finish, driven by five signals of the game.
#pragma once

#include <vector>

#include "bvkit/BVCore/BVTimer.hpp"
#include "bvkit/BVCore/BVTransitionImproved.hpp"
#include "bvkit/BVCore/Signal.hpp"

namespace bvkit {

class BVCore;
class BVNotification;

/// A game that uses entities names these.
struct EntitySignals {
    Signal<> kPauseNotification;
    Signal<> kResumeNotification;
    /// Finishes the entity and initialises it again.
    Signal<> kRestartNotification;
    Signal<> kGameOverNotification;
    Signal<> kExitGameNotification;
};

/// Each may destroy the entity.
struct EntityCallbacks {
    Callback onInit;
    Callback onPause;
    Callback onResume;
    Callback onFinish;
};

class BVEntity : public TimerControls, public ImprovedTransitionControls {
public:
    BVEntity(BVCore& core, const EntitySignals& signals, EntityCallbacks callbacks = {});

    /// Starts listening to the signals. Does nothing the second time, or once the entity is finished.
    void init();
    // These two act in any state.
    void doPause();
    void resume();
    /// Ends its timers, tweens and listeners for good.
    void finish();

    bool initialized() const { return initialized_; }
    bool finished() const { return finished_; }

private:
    void listen(Signal<> signal, void (BVEntity::*operation)());
    void restart();

    BVNotification& notification_;
    EntitySignals signals_;
    EntityCallbacks callbacks_;
    std::vector<Subscription> subscriptions_;
    bool initialized_ = false;
    bool finished_ = false;
    Lifetime lifetime_;
};

}  // namespace bvkit
