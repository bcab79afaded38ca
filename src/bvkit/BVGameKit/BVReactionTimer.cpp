/*
 * Runs a reaction measurement as a state machine: each public call is an input, and the table
 * built here picks the next state and the action. The actions start, pause or stop the timers and
 * record clock readings in one shared set of times. The goal and the timeout come back through the
 * same public calls as a player's input, so the table judges them too. Start, goal and stop end in
 * an event on the runtime loop.
 */
#include "bvkit/BVGameKit/BVReactionTimer.hpp"

#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {

BVReactionTimer::BVReactionTimer(BVCore& core, const ReactionTimerOptions& options)
    : TimerControls(core.runtime.timers()), core_(core), options_(options), machine_(*this, transitions()) {}

BVReactionTimer::Machine::Definition BVReactionTimer::transitions() {
    Machine::Definition definition{.initialState = kReactionTimerStateStoped};
    const auto allow = [&](ReactionTimerState from, Input input, ReactionTimerState to,
                           void (BVReactionTimer::*action)()) {
        definition.states[from].transitionTable.try_emplace(
            input, to, [action](BVReactionTimer& timer, ReactionTimerState, ReactionTimerState) { (timer.*action)(); });
    };
    allow(kReactionTimerStateStoped, Input::Start, kReactionTimerStateStarted, &BVReactionTimer::onStart);
    allow(kReactionTimerStateStarted, Input::ReachGoal, kReactionTimerStateGoal, &BVReactionTimer::onGoal);
    for (const auto& [running, paused] : {std::pair{kReactionTimerStateStarted, kReactionTimerStateStartedPaused},
                                          std::pair{kReactionTimerStateGoal, kReactionTimerStateGoalPaused}}) {
        // A paused state gets no Stop entry, so a paused run has to be resumed or reset first.
        allow(running, Input::Stop, kReactionTimerStateStoped, &BVReactionTimer::onStop);
        allow(running, Input::Pause, paused, &BVReactionTimer::onPause);
        allow(paused, Input::ResumeStart, running, &BVReactionTimer::onResume);
    }
    // Has to come last: it visits just the states that the calls above have put into the map.
    for (const auto& [state, record] : definition.states)
        allow(state, Input::Reset, kReactionTimerStateStoped, &BVReactionTimer::onReset);
    return definition;
}

void BVReactionTimer::onStart() {
    times_.start = core_.runtime.now();
    times_.paused = 0ms;
    startTimer(options_.timegoal, [this] { strikeGoal(); });
    announce(ReactionTimerEvent::Phase::Start);
}

void BVReactionTimer::onGoal() {
    startTimer(options_.timeout, [this] { stop(); });
    announce(ReactionTimerEvent::Phase::Goal);
}

void BVReactionTimer::onStop() {
    stopAllTimers();
    times_.stop = core_.runtime.now();
    // Start 1000, goal after 2000 and 500 of pauses plan the goal for 3500; a stop at 3800 gives
    // 300, one at 3400 gives -100.
    times_.reaction = times_.stop - (times_.start + options_.timegoal + times_.paused);
    announce(ReactionTimerEvent::Phase::Stop);
}

void BVReactionTimer::onPause() {
    times_.pauseStart = core_.runtime.now();
    pauseAllTimers();
}

void BVReactionTimer::onResume() {
    // Adds to the sum, since a run may be paused more than once.
    times_.paused += core_.runtime.now() - times_.pauseStart;
    resumeAllTimers();
}

void BVReactionTimer::onReset() {
    // Clears the results as well, and sends no event.
    times_ = {};
    stopAllTimers();
}

void BVReactionTimer::announce(ReactionTimerEvent::Phase phase) {
    core_.runtime.loop().dispatch(ReactionTimerEvent{this, phase, times_.start, times_.stop, times_.reaction});
}

}  // namespace bvkit
