/// Changes numbers over time: the properties of a node, or any others.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Easing.hpp"
#include "engine/core/Listeners.hpp"
#include "engine/core/Timers.hpp"

namespace engine {

class Loop;
class Node;

/// A number that nodes do not have, and the value that it goes to.
struct TweenedValue {
    std::function<double()> get;
    std::function<void(double)> set;
    double value = 0;
};

struct TweenParams {
    std::optional<double> x, y, width, height, xScale, yScale, rotation, alpha;
    std::optional<double> maskX, maskY, maskScaleX, maskScaleY, maskRotation;
    std::vector<TweenedValue> values;
    /// The values above are offsets from the start values.
    bool delta = false;

    Milliseconds time = 500ms;
    Milliseconds delay = 0ms;
    /// Runs in all, each from the same start values; `kEndless` or less repeats until cancelled.
    int iterations = 1;
    /// The last value written is the easing's own at the end of the run, so one that comes back ends at the start.
    Easing easing = easing::linear;

    /// When the delay has passed.
    Callback onStart;
    /// Between two runs.
    Callback onRepeat;
    Callback onComplete;
    /// Inside `cancel`; never once the tween has completed.
    Callback onCancel;
};

/// A handle. Dropping it leaves the tween running; every operation is harmless once the tween has ended.
class Tween {
public:
    Tween() = default;

    void pause();
    void resume();
    void cancel();
    /// Ends it without any callback: for owners that are being destroyed.
    void discard();

    /// Waiting, running or paused.
    bool isActive() const;

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class Tweens;
    struct State;
    std::shared_ptr<State> state_;
};

/// Start values are read when the delay ends. No callback runs inside the call that starts a tween, and a tween whose
/// target has been removed ends silently.
class Tweens {
public:
    explicit Tweens(Loop& loop) : loop_(loop) {}
    ~Tweens() { discardAll(); }

    Tween to(Node& target, TweenParams params);
    /// Puts the target at the given values at once and takes it back to where it was.
    Tween from(Node& target, TweenParams params);
    /// Tweens `params.values` alone; their owner cancels it before it goes.
    Tween run(TweenParams params);
    /// Fades `source` out and `destination`, which is made transparent at once, in.
    Tween dissolve(Node& source, Node& destination, Milliseconds duration, Milliseconds delay = 0ms);

    /// Hears of every tween inside the call that starts it.
    Listeners<void(const Tween&)> onStarted;

    void cancelAllOf(const Node& target);
    void discardAll();

    /// Marks the start of a step: tweens started from here on first move in the next one.
    void beginStep();
    void advance();

private:
    Tween start(Node* target, TweenParams params);

    Loop& loop_;
    std::size_t startedBeforeStep_ = 0;
    std::vector<Tween> tweens_;
};

}  // namespace engine
