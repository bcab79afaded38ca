/*
 * Ties timers, transitions and callbacks to signals of the game. Initialising subscribes to the
 * signals, and finishing drops those subscriptions along with timers and transitions. Callbacks
 * may destroy the entity, so a lifetime watch is taken before them wherever members are used
 * afterwards.
 */
#include "bvkit/BVCore/BVEntity.hpp"

#include <utility>

#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {

BVEntity::BVEntity(BVCore& core, const EntitySignals& signals, EntityCallbacks callbacks)
    : TimerControls(core.runtime.timers()),
      notification_(core.notification),
      signals_(signals),
      callbacks_(std::move(callbacks)) {}

void BVEntity::init() {
    if (finished_ || initialized_) return;
    listen(signals_.kPauseNotification, &BVEntity::doPause);
    listen(signals_.kResumeNotification, &BVEntity::resume);
    listen(signals_.kRestartNotification, &BVEntity::restart);
    listen(signals_.kGameOverNotification, &BVEntity::finish);
    listen(signals_.kExitGameNotification, &BVEntity::finish);
    const Lifetime::Watch watch = lifetime_.watch();
    engine::call(callbacks_.onInit);
    // Set only after the callback, so inside onInit the entity does not yet count as initialised.
    if (!watch.expired()) initialized_ = true;
}

void BVEntity::doPause() {
    pauseAllTimers();
    pauseAllTransitions();
    engine::call(callbacks_.onPause);
}

void BVEntity::resume() {
    resumeAllTimers();
    resumeAllTransitions();
    engine::call(callbacks_.onResume);
}

void BVEntity::finish() {
    if (finished_) return;
    const Lifetime::Watch watch = lifetime_.watch();
    stopAllTimers();
    cancelAllTransitions();
    // Checked before the subscriptions are touched, as the entity may be gone by now.
    if (watch.expired()) return;
    subscriptions_.clear();
    engine::call(callbacks_.onFinish);
    if (!watch.expired()) finished_ = true;
}

void BVEntity::listen(Signal<> signal, void (BVEntity::*operation)()) {
    subscriptions_.push_back(notification_.registerListener(signal, [this, operation] { (this->*operation)(); }));
}

// Both flags are cleared because init refuses to run while either is set. The restart signal is
// heard only until finish drops its listener, so an entity that a game over has finished does not
// come back through it.
void BVEntity::restart() {
    const Lifetime::Watch watch = lifetime_.watch();
    finish();
    if (watch.expired()) return;
    initialized_ = false;
    finished_ = false;
    init();
}

}  // namespace bvkit
