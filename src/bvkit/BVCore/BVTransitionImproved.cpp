/*
 * Runs tweens on nodes, touch joints and body velocities, frame by frame. Each start builds one
 * Run, which reads its start values at once and is shared by the stack and the caller's handle.
 * Every frame event advances the stacked Runs, and each turns its elapsed time into a step, a loop
 * or its completion. Listeners may cancel a tween, start another or remove the target in the
 * middle of this, so passes work on a copy of the stack. An ended Run is taken off the stack
 * during a frame pass, which also drops its listeners.
 */
#include "bvkit/BVCore/BVTransitionImproved.hpp"

#include <algorithm>
#include <ranges>

#include "engine/Runtime.hpp"
#include "engine/core/Motion.hpp"
#include "engine/scene/NodeProperties.hpp"

namespace bvkit {
namespace {

using engine::TweenedValue;

// Each setter reads the other coordinate at the moment it writes, so x and y can be tweened
// together and an axis without a value keeps what others give it.
template <typename Get, typename Set>
void addCoordinates(std::vector<TweenedValue>& values, std::optional<double> x, std::optional<double> y, Get get,
                    Set set) {
    if (x) values.push_back({[=] { return get().x; }, [=](double value) { set({value, get().y}); }, *x});
    if (y) values.push_back({[=] { return get().y; }, [=](double value) { set({get().x, value}); }, *y});
}

std::vector<TweenedValue> valuesOf(engine::Node* object, engine::Steerable* joint,
                                   const ImprovedTransitionParams& params) {
    std::vector<TweenedValue> values;
    if (object) values = engine::nodeValues(*object, params);
    if (engine::Movable* body = params.body) {
        // The body may go before the tween's target does, and Run watches only the target.
        const auto alive = body->lifetime().watch();
        addCoordinates(
            values, params.vx, params.vy, [=] { return alive.expired() ? Point{} : body->linearVelocity(); },
            [=](Point velocity) {
                if (!alive.expired()) body->setLinearVelocity(velocity);
            });
    }
    if (joint) {
        addCoordinates(
            values, params.targetX, params.targetY, [=] { return joint->target(); },
            [=](Point target) { joint->setTarget(target); });
    }
    return values;
}

}  // namespace

class TransitionHandle::Run {
public:
    Run(engine::Node* object, engine::Steerable* joint, ImprovedTransitionParams params, bool backwards,
        Milliseconds now)
        : object_(object),
          joint_(joint),
          params_(std::move(params)),
          returnEasing_(params_.transitionBounce.value_or(easing::counterpart(params_.transition))),
          used_(params_.onFrac.size()),
          previousTime_(now) {
        if (!object_ || !object_->isRemoved())
            targetAlive_ = (object_ ? object_->nodeLifetime() : joint_->lifetime()).watch();
        for (TweenedValue& value : valuesOf(object_, joint_, params_)) {
            const double current = value.get();
            // With delta, a current 100 and a value of 50 give 150. Forwards the channel runs from
            // 100 to 150; backwards the object jumps to 150 here and the channel runs from 150 to
            // 100.
            const double given = params_.delta ? current + value.value : value.value;
            if (backwards) value.set(given);
            channels_.push_back({std::move(value.set), backwards ? given : current, backwards ? current : given});
        }
    }

    bool paused = false;
    bool ended = false;

    void advance(Milliseconds now, const engine::Log& log) {
        // The mark moves on even while paused, so paused time never enters timePassed_ and
        // resuming causes no jump.
        const Milliseconds elapsed = now - std::exchange(previousTime_, now);
        if (paused || ended) return;
        timePassed_ += elapsed;
        if (targetAlive_.expired()) {
            log.print("Transition Warning: Object Missing. Cancelling transition.");
            return end(params_.onCancel);
        }
        const Milliseconds runTime = timePassed_ - params_.delay;
        if (runTime <= engine::kTimeTolerance) return;
        // The exchange empties onStart, so later loops do not call it again.
        engine::call(std::exchange(params_.onStart, nullptr));
        if (runTime < params_.time - engine::kTimeTolerance) {
            step(runTime);
        } else if (params_.loopCount == 0) {
            complete();
        } else {
            loop();
        }
    }

    /// Runs `onStop` and then `last`, unless it has ended already.
    void end(Callback last) {
        // Set before the listeners run, so a cancel from inside onStop does not begin a second
        // ending.
        if (std::exchange(ended, true)) return;
        engine::call(params_.onStop);
        engine::call(last);
    }

    void cancel() { end(params_.onCancel); }

    /// Lets go of the listeners, and so of what they hold.
    void release() { params_ = {}; }

private:
    struct Channel {
        std::function<void(double)> set;
        double start;
        double end;
    };

    bool canWrite() const { return !ended && !targetAlive_.expired(); }

    // A long frame can pass several fractions; they fire in list order. The flag is set before the
    // call, and the loop stops once a listener has ended the tween.
    void fireFractions(double reached) {
        for (std::size_t i = 0; i < used_.size() && !ended; ++i) {
            const FractionRecord& record = params_.onFrac[i];
            if (used_[i] || record.fraction > reached) continue;
            used_[i] = true;
            engine::call(record.listener, record.fraction);
        }
    }

    // Comes after the channels, so a position curve overrides the x and y they have just written.
    void followCurves(Milliseconds runTime) {
        if (params_.delta) return;
        const auto at = [runTime](const CurveRecord& record) { return record.curve(record.startT + runTime.count()); };
        if (object_ && params_.parametrizedCurve) object_->setPosition(at(*params_.parametrizedCurve));
        if (joint_ && params_.parametrizedCurveTarget) joint_->setTarget(at(*params_.parametrizedCurveTarget));
    }

    void step(Milliseconds runTime) {
        fireFractions(runTime / params_.time);
        // A listener may just have cancelled the tween or removed the target.
        if (!canWrite()) return;
        for (const Channel& channel : channels_) {
            channel.set(
                params_.transition(runTime.count(), params_.time.count(), channel.start, channel.end - channel.start));
        }
        followCurves(runTime);
    }

    // Writes the exact end values, then fires the remaining fractions, so those listeners see the
    // finished state. If onStart has removed the target, nothing happens here and the next frame
    // cancels the tween.
    void complete() {
        if (!canWrite()) return;
        for (const Channel& channel : channels_) {
            channel.set(channel.end);
        }
        followCurves(params_.time);
        fireFractions(1);
        end(params_.onComplete);
    }

    void loop() {
        // A count of 2 gives three runs: it falls to 1, then to 0, and the third run completes. A
        // negative count is left alone and so never reaches 0.
        if (params_.loopCount > 0) --params_.loopCount;
        fireFractions(1);
        if (ended) return;
        if (params_.loopDirection == LoopDirection::Bounce) revert();
        // Back to the end of the delay: further runs do not wait again, and time beyond the run's
        // length is dropped.
        timePassed_ = params_.delay;
        used_.assign(used_.size(), false);
        engine::call(params_.onLoop);
    }

    // Must follow fireFractions(1), which still needs the fractions of the leg that is ending. A
    // second call restores the forward leg.
    void revert() {
        for (Channel& channel : channels_) {
            std::swap(channel.start, channel.end);
        }
        std::swap(params_.transition, returnEasing_);
        for (FractionRecord& record : params_.onFrac) {
            record.fraction = 1 - record.fraction;
        }
    }

    engine::Node* object_;
    engine::Steerable* joint_;
    Lifetime::Watch targetAlive_;
    // Must stay declared before returnEasing_ and used_, whose initialisers read it.
    ImprovedTransitionParams params_;
    easing::Curve returnEasing_;
    std::vector<Channel> channels_;
    std::vector<bool> used_;
    Milliseconds previousTime_;
    Milliseconds timePassed_{};
};

void TransitionHandle::pause() {
    if (run_) run_->paused = true;
}

void TransitionHandle::resume() {
    if (run_) run_->paused = false;
}

void TransitionHandle::cancel() {
    // The local copy keeps the Run alive if a listener drops this handle.
    if (const auto run = run_) run->cancel();
}

void TransitionHandle::discard() {
    if (run_) run_->ended = true;
}

bool TransitionHandle::isActive() const {
    return run_ && !run_->ended;
}

BVTransitionImproved::BVTransitionImproved(engine::Runtime& runtime)
    : runtime_(runtime),
      frames_(runtime.loop().subscribe<engine::FrameEvent>([this](const auto& frame) { advance(frame.time); })) {}

BVTransitionImproved::~BVTransitionImproved() {
    // Handles held elsewhere may outlive this object, so each Run is ended and its listeners are
    // let go here.
    for (TransitionHandle& handle : stack_) {
        handle.discard();
        handle.run_->release();
    }
}

TransitionHandle BVTransitionImproved::to(engine::Node& object, ImprovedTransitionParams params) {
    return start(&object, nullptr, std::move(params), false);
}

TransitionHandle BVTransitionImproved::to(engine::Steerable& joint, ImprovedTransitionParams params) {
    return start(nullptr, &joint, std::move(params), false);
}

TransitionHandle BVTransitionImproved::from(engine::Node& object, ImprovedTransitionParams params) {
    return start(&object, nullptr, std::move(params), true);
}

TransitionHandle BVTransitionImproved::from(engine::Steerable& joint, ImprovedTransitionParams params) {
    return start(nullptr, &joint, std::move(params), true);
}

TransitionHandle BVTransitionImproved::start(engine::Node* object, engine::Steerable* joint,
                                             ImprovedTransitionParams params, bool backwards) {
    TransitionHandle handle;
    handle.run_ = std::make_shared<TransitionHandle::Run>(object, joint, std::move(params), backwards, runtime_.now());
    stack_.push_back(handle);
    return handle;
}

void BVTransitionImproved::forEach(void (TransitionHandle::*operation)()) {
    // Cancelling can call listeners that start tweens and so grow stack_. The copy keeps the walk
    // valid and leaves the new tweens out.
    std::vector<TransitionHandle> live = stack_;
    for (TransitionHandle& handle : live | std::views::reverse) {
        (handle.*operation)();
    }
}

void BVTransitionImproved::advance(Milliseconds now) {
    if (stack_.empty()) return;
    // A tween started during this pass first advances on the next frame. One that an earlier
    // listener cancelled is still visited, does nothing and is removed.
    const std::vector<TransitionHandle> live = stack_;
    for (const TransitionHandle& handle : live) {
        runtime_.loop().protect([&] { handle.run_->advance(now, runtime_.log()); });
        if (!handle.isActive()) {
            std::erase_if(stack_, [&](const TransitionHandle& kept) { return kept.run_ == handle.run_; });
            handle.run_->release();
        }
    }
}

}  // namespace bvkit
