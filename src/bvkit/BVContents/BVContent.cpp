/*
 * Takes a content from activation to leaving its stack, and pairs each move with the locks it
 * holds. finish turns input off and hands over to onFinish, which by default pops at once, while
 * an override may start a move that pops when it ends. Completing, cancelling and replacing a move
 * all lead to endMove, and running_ tells whether there is still something to release.
 */
#include "bvkit/BVContents/BVContent.hpp"

#include "bvkit/BVContents/BVBackKeyListeners.hpp"
#include "bvkit/BVContents/BVContentStack.hpp"
#include "bvkit/BVContents/BVTouchLocker.hpp"

namespace bvkit {
namespace {

constexpr std::string_view kMoveTransition = "contentMove";

}  // namespace

BVContent::BVContent(BVContentStack& contentStack, std::string id, GameObjectNotifications notifications)
    : BVGameObject(contentStack.core(), {}, std::move(notifications)),
      contentStack_(contentStack),
      ui_(contentStack.ui()),
      id_(std::move(id)) {}

void BVContent::activate(Callback onBackKey) {
    active_ = true;
    finishing_ = false;
    if (onBackKey) backKeyListener_ = ui_.backKey.insertBackKeyListener(std::move(onBackKey));
}

void BVContent::deactivate() {
    if (!std::exchange(active_, false)) return;
    backKeyListener_.reset();
    onDeactivate();
}

void BVContent::finish(Callback callback) {
    // A late answer may ask a content to close that has been popped, and whose stack may be gone.
    if (!currentContentStack_ || std::exchange(finishing_, true)) return;
    // Leaving the stack may drop the last other reference while this method is still running.
    const auto self = shared_from_this();
    deactivate();
    onFinish(std::move(callback));
}

void BVContent::onFinish(Callback callback) {
    contentStack_.popOrStopContent(*this);
    engine::call(callback);
}

void BVContent::moveIn(Node& target, engine::TweenParams tween, ContentMove move) {
    beginMove(target, std::move(tween), {.move = std::move(move)});
}

void BVContent::moveOut(Node& target, engine::TweenParams tween, ContentMove move) {
    beginMove(target, std::move(tween), {.move = std::move(move), .leaves = true});
}

void BVContent::beginMove(Node& target, engine::TweenParams tween, RunningMove running) {
    cancelTransition(kMoveTransition);
    // The old move must give up its locks before new ones are taken, as a second back-key lock by
    // the same content throws. If the cancel has already ended it, this does nothing.
    endMove();
    if (running.move.locksTouches) lockGlobalTouch(contentStack_, core().screen, kScreenMargin);
    if (running.move.locksBackKey) ui_.backKey.lock(*this);
    running_ = std::move(running);
    tween.onComplete = tween.onCancel = [this] { endMove(); };
    transitionTo(target, std::move(tween), kMoveTransition);
    // The end of the entrance may have had it popped.
    if (isRemoved()) endMove();
}

void BVContent::endMove() {
    if (!running_) return;
    // Emptied first, so that a nested call, such as from a cancel during the pop, can't release
    // the locks twice.
    const auto [move, leaves] = *std::exchange(running_, std::nullopt);
    const auto self = shared_from_this();
    // The stack is still needed for the unlock after the content has left it.
    const auto stack = contentStack_.shared_from_this();
    if (leaves) {
        if (move.hides) setVisible(false);
        contentStack_.popOrStopContent(*this);
    }
    if (move.locksTouches) unlockTouch(contentStack_);
    if (move.locksBackKey) ui_.backKey.unlock(*this);
    engine::call(move.onEnd);
}

}  // namespace bvkit
