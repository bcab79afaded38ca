/// Measures how long after a goal moment the player reacts. Pauses are taken out of the measurement.
#pragma once

#include "bvkit/BVCore/BVStateMachine.hpp"
#include "bvkit/BVCore/BVTimer.hpp"
#include "bvkit/BVCore/Vocabulary.hpp"

namespace bvkit {

class BVCore;
class BVReactionTimer;

enum ReactionTimerState {
    kReactionTimerStateStoped,
    kReactionTimerStateStarted,
    kReactionTimerStateGoal,
    kReactionTimerStateStartedPaused,
    kReactionTimerStateGoalPaused
};

/// "reactionTimer", application-wide. Until a run stops, the last two times are those of the run before.
struct ReactionTimerEvent {
    enum class Phase { Start, Goal, Stop };

    BVReactionTimer* target;
    Phase phase;
    Milliseconds startTime;
    Milliseconds stopTime;
    Milliseconds reactionTime;
};

struct ReactionTimerOptions {
    /// From the start to the goal.
    Milliseconds timegoal = 0ms;
    /// From the goal until the timer stops itself.
    Milliseconds timeout = 5000ms;
};

/// An operation that does not fit the state is ignored; one called by a listener runs after the running one.
class BVReactionTimer : public TimerControls {
public:
    explicit BVReactionTimer(BVCore& core, const ReactionTimerOptions& options = {});

    void start() { machine_.transitionWithInput(Input::Start); }
    /// Announces the goal early; the reaction time still counts from the planned moment.
    void strikeGoal() { machine_.transitionWithInput(Input::ReachGoal); }
    void stop() { machine_.transitionWithInput(Input::Stop); }
    void pause() { machine_.transitionWithInput(Input::Pause); }
    void resume() { machine_.transitionWithInput(Input::ResumeStart); }
    void reset() { machine_.transitionWithInput(Input::Reset); }

    ReactionTimerState state() const { return machine_.state(); }
    Milliseconds startTime() const { return times_.start; }
    Milliseconds stopTime() const { return times_.stop; }
    /// Negative for a stop before the goal.
    Milliseconds reactionTime() const { return times_.reaction; }
    Milliseconds pausedTime() const { return times_.paused; }

private:
    enum class Input { Start, ReachGoal, Pause, ResumeStart, Stop, Reset };
    using Machine = BVStateMachine<BVReactionTimer, ReactionTimerState, Input>;

    struct Times {
        Milliseconds start{}, stop{}, reaction{}, paused{}, pauseStart{};
    };

    static Machine::Definition transitions();
    void onStart();
    void onGoal();
    void onStop();
    void onPause();
    void onResume();
    void onReset();
    void announce(ReactionTimerEvent::Phase phase);

    BVCore& core_;
    ReactionTimerOptions options_;
    Times times_;
    Machine machine_;
};

}  // namespace bvkit
