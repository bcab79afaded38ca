/// The library's own tween engine. Beyond the engine's tweens it has bouncing loops, listeners at fractions of a run
/// and motion along a curve; it reads its start values when it is started, and a lost target cancels it aloud.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bvkit/BVCore/HandleSlots.hpp"
#include "bvkit/BVCore/Vocabulary.hpp"

namespace engine {
class Movable;
class Runtime;
class Steerable;
}  // namespace engine

namespace bvkit {

/// Called once a run, when `fraction` of it has passed. On a return leg it is mirrored: 0.25 becomes 0.75.
struct FractionRecord {
    double fraction = 0;
    std::function<void(double fraction)> listener;
};

/// At run time r, in milliseconds, the position is `curve(startT + r)`.
struct CurveRecord {
    double startT = 0;
    std::function<Point(double t)> curve;
};

enum class LoopDirection { Forward, Bounce };

struct ImprovedTransitionParams {
    std::optional<double> x, y, width, height, xScale, yScale, alpha, rotation;
    std::optional<double> maskX, maskY, maskScaleX, maskScaleY, maskRotation;
    /// The linear velocity of `body`; ignored without one.
    std::optional<double> vx, vy;
    engine::Movable* body = nullptr;
    /// The target of a touch joint.
    std::optional<double> targetX, targetY;
    /// The values above are offsets from the current ones; the curves are then ignored.
    bool delta = false;
    std::optional<CurveRecord> parametrizedCurve;
    std::optional<CurveRecord> parametrizedCurveTarget;

    Milliseconds time = 500ms;
    Milliseconds delay = 0ms;
    easing::Curve transition = easing::linear;
    /// For return legs; the counterpart of `transition` when absent.
    std::optional<easing::Curve> transitionBounce;
    /// Further runs after the first; a negative count repeats until cancelled.
    int loopCount = 0;
    LoopDirection loopDirection = LoopDirection::Forward;

    Callback onStart;
    Callback onComplete;
    /// Before `onComplete` or `onCancel`.
    Callback onStop;
    Callback onCancel;
    Callback onLoop;
    std::vector<FractionRecord> onFrac;
};

/// Dropping it leaves the tween running; every operation is harmless once the tween has ended.
class TransitionHandle {
public:
    TransitionHandle() = default;

    void pause();
    void resume();
    void cancel();
    /// Ends it without any listener: for owners that are being destroyed.
    void discard();
    /// Waiting, running or paused.
    bool isActive() const;

private:
    friend class BVTransitionImproved;
    class Run;
    std::shared_ptr<Run> run_;
};

class BVTransitionImproved {
public:
    explicit BVTransitionImproved(engine::Runtime& runtime);
    ~BVTransitionImproved();

    TransitionHandle to(engine::Node& object, ImprovedTransitionParams params);
    TransitionHandle to(engine::Steerable& joint, ImprovedTransitionParams params);
    /// Puts the object at the given values at once and takes it back to where it was.
    TransitionHandle from(engine::Node& object, ImprovedTransitionParams params);
    TransitionHandle from(engine::Steerable& joint, ImprovedTransitionParams params);

    // Each goes through the live tweens, newest first.
    void pauseAll() { forEach(&TransitionHandle::pause); }
    void resumeAll() { forEach(&TransitionHandle::resume); }
    void cancelAll() { forEach(&TransitionHandle::cancel); }

private:
    TransitionHandle start(engine::Node* object, engine::Steerable* joint, ImprovedTransitionParams params,
                           bool backwards);
    void forEach(void (TransitionHandle::*operation)());
    void advance(Milliseconds now);

    engine::Runtime& runtime_;
    std::vector<TransitionHandle> stack_;
    Subscription frames_;
};

/// Keeps an object's tweens of this engine, to pause, resume and cancel. When it goes, they end without a listener.
class ImprovedTransitionControls {
public:
    ImprovedTransitionControls() = default;
    ImprovedTransitionControls(const ImprovedTransitionControls&) = delete;
    ImprovedTransitionControls& operator=(const ImprovedTransitionControls&) = delete;
    ~ImprovedTransitionControls() { slots_.forEach(&TransitionHandle::discard); }

    /// Cancels the tween that was held under `id`.
    SlotId startTransition(const SlotId& id, TransitionHandle handle) { return slots_.store(std::move(handle), id); }
    SlotId startTransition(TransitionHandle handle) { return slots_.store(std::move(handle), std::nullopt); }

    void pauseTransition(const SlotId& id) { slots_.find(id).pause(); }
    void resumeTransition(const SlotId& id) { slots_.find(id).resume(); }
    void cancelTransition(const SlotId& id) { slots_.cancel(id); }

    void pauseAllTransitions() { slots_.forEach(&TransitionHandle::pause); }
    void resumeAllTransitions() { slots_.forEach(&TransitionHandle::resume); }
    void cancelAllTransitions() { slots_.forEach(&TransitionHandle::cancel); }

private:
    HandleSlots<TransitionHandle> slots_;
};

}  // namespace bvkit
