/// The contract of every screen, menu and popup. A content is built hidden, shows itself in `onStart`, and leaves its
/// stack at the end of `finish`.
#pragma once

#include <optional>
#include <string>

#include "bvkit/BVContents/Presentation.hpp"
#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/scene/Group.hpp"

namespace bvkit {

class BVContentStack;

/// What is held while a content moves in or out, and what follows.
struct ContentMove {
    /// A touch lock over the whole stack.
    bool locksTouches = true;
    bool locksBackKey = true;
    /// For the way out: hides the content when it has arrived, as it may have to wait to be popped.
    bool hides = true;
    /// When the move has completed or was cancelled, and its locks are released.
    Callback onEnd;
};

/// ```
/// void Popup::onStart() {
///     activate([this] { finish(); });
///     moveIn(*box_, {.xScale = 1, .yScale = 1, .time = 300ms});
/// }
/// void Popup::onFinish(Callback callback) { moveOut(*this, {.alpha = 0}, {.onEnd = callback}); }
/// ```
class BVContent : public engine::Group, public BVGameObject {
public:
    /// The kind of a menu; empty for other contents.
    const std::string& id() const { return id_; }
    /// Null until it is pushed, and once it is popped.
    BVContentStack* currentContentStack() const { return currentContentStack_; }

    /// Shown and taking input.
    bool active() const { return active_; }
    /// Turns its input off; does nothing unless it is active.
    void deactivate();

    /// Deactivates and closes the content, then calls `callback`. Only the first call counts.
    void finish(Callback callback = {});
    bool isFinishing() const { return finishing_; }

protected:
    explicit BVContent(BVContentStack& contentStack, std::string id = {}, GameObjectNotifications notifications = {});

    /// The stack that it was made for.
    BVContentStack& contentStack() const { return contentStack_; }
    const Presentation& ui() const { return ui_; }

    /// For `onStart`. `onBackKey` is the first back-key listener until the content is deactivated.
    void activate(Callback onBackKey = {});

    /// Tweens `target` under the move's locks, which no way of ending the content leaves behind. The tween's own
    /// `onComplete` and `onCancel` give way to the move's `onEnd`.
    void moveIn(Node& target, engine::TweenParams tween, ContentMove move = {});
    /// The same for `onFinish`: cuts an entrance short, and leaves the stack before the locks are released.
    void moveOut(Node& target, engine::TweenParams tween, ContentMove move = {});

    void onStart() override { activate(); }
    /// An override calls `deactivate` too.
    void onStop() override { deactivate(); }
    virtual void onDeactivate() {}
    /// Leaves the stack at once, unless overridden.
    virtual void onFinish(Callback callback);

private:
    friend class BVContentStack;

    struct RunningMove {
        ContentMove move;
        bool leaves = false;
    };

    void beginMove(Node& target, engine::TweenParams tween, RunningMove running);
    void endMove();

    BVContentStack& contentStack_;
    BVContentStack* currentContentStack_ = nullptr;
    Presentation ui_;
    std::string id_;
    bool active_ = false;
    bool finishing_ = false;
    Subscription backKeyListener_;
    std::optional<RunningMove> running_;
};

}  // namespace bvkit
