/*
 * Turns queued records into scene nodes and takes those nodes out again, sending an event at each
 * step. An update has a fixed order: requested removals, items outside the frames, the refill of a
 * low buffer, then the buffer itself, so a record that the refill adds can become an item in the
 * same update. Listeners and callbacks run in the middle of this work and may change the lists or
 * destroy the stage. That is why loops walk copies, and why a watch on `lifetime_` is checked
 * before members are used again.
 */
#include "bvkit/BVWidget/BVStage.hpp"

#include <algorithm>
#include <ranges>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVCore/BVMath.hpp"

namespace bvkit {
namespace {

constexpr double kFrameMargin = 30;

template <typename List, typename Value>
bool holds(const List& list, const Value& value) {
    return std::ranges::find(list, value) != list.end();
}

/// Visits a copy of `list` from its end, for as long as its owner lives: a listener may change or destroy either.
template <typename List, typename Visit>
void visitFromEnd(const List list, const Lifetime& owner, const Visit& visit) {
    const auto alive = owner.watch();
    for (const auto& element : list | std::views::reverse) {
        if (alive.expired()) return;
        visit(element);
    }
}

}  // namespace

BVStage::BVStage(BVCore& core, StageOptions options)
    : core_(core), group_(std::move(options.group)), refill_(std::move(options.addItemParamsToBuffer)) {
    engine::require(group_ != nullptr, "BVStage needs a group");
    setConfiguration(std::move(options.configuration));
}

// The constructor comes through here too, so the refill can run before the caller holds the
// finished stage. With a minimum of 0 it does not run, as even an empty buffer is not low then.
void BVStage::setConfiguration(StageConfiguration configuration) {
    clearBuffer();
    configuration_ = std::move(configuration);
    updateBuffer();
}

void BVStage::update(std::optional<int> tick) {
    const auto alive = lifetime_.watch();
    tick_ = tick.value_or(tick_ + 1);
    // The list is swapped out first, so a removal that a listener requests meanwhile waits for the
    // next update.
    removeItemsFromStage(std::exchange(itemsToRemove_, {}));
    if (!alive.expired()) removeItemsOutOfFrame();
    if (!alive.expired()) updateBuffer();
    if (!alive.expired()) drainBuffer();
}

void BVStage::removeItemsOutOfFrame() {
    visitFromEnd(items_, lifetime_, [this](const Item& item) {
        if (shouldRemoveItem(*item)) removeItemFromStage(item);
    });
}

void BVStage::drainBuffer() {
    visitFromEnd(buffer_, lifetime_, [this](const Record& record) {
        // By the default tests, a record that meets the frame but still waits for its tick fails
        // both branches and stays queued.
        if (configuration_.shouldAddItemOnUpdate && shouldInsertItemWithParams(*record)) {
            addFromBuffer(record);
        } else if (shouldRemoveItemParams(*record)) {
            removeParamsFromBuffer(record);
        }
    });
}

void BVStage::finish() {
    const auto alive = lifetime_.watch();
    engine::call(configuration_.onFinish, *this);
    if (!alive.expired()) removeAllItemsFromStage();
}

BVStage::Record BVStage::addParamsToBuffer(StageItemParams params) {
    return buffer_.emplace_front(std::make_shared<StageItemParams>(std::move(params)));
}

void BVStage::removeParamsFromBuffer(const Record& record) {
    if (const auto found = std::ranges::find(buffer_, record); found != buffer_.end()) buffer_.erase(found);
}

// With three records, 1 gives the newest, 3 the oldest, and 0 or 4 null, for which the callers
// then find no entry.
BVStage::Record BVStage::recordAt(int position) const {
    return position >= 1 && position <= std::ssize(buffer_) ? buffer_[position - 1] : nullptr;
}

void BVStage::updateBuffer() {
    if (buffer_.size() >= configuration_.minimumBufferSize) return;
    // The refill is asked once, even if it leaves the buffer low; the next update asks again.
    if (dispatchStageEvent(StageEvent::Phase::LowBuffer)) engine::call(refill_, *this);
}

void BVStage::addItemToStage(const StageItemParams& params) {
    const Item item = addItem(params);
    items_.push_front(item);
    dispatchStageEvent(StageEvent::Phase::Add, item);
}

void BVStage::addFromBuffer(const Record& record) {
    // The visit in `drainBuffer` walks a copy, so an earlier listener may already have taken this
    // record out. While its own Add event is sent, the record is still queued.
    if (!holds(buffer_, record)) return;
    const auto alive = lifetime_.watch();
    addItemToStage(*record);
    if (!alive.expired()) removeParamsFromBuffer(record);
}

// Takes the item by value, so the node outlives its entry in `items_` until DidRemove has been
// sent.
void BVStage::removeItemFromStage(Item item) {
    if (!holds(items_, item) || !dispatchStageEvent(StageEvent::Phase::Remove, item)) return;
    // A Remove listener may have removed the same item itself. That nested call has then done the
    // rest, and going on would remove and announce it twice.
    if (std::erase(items_, item) == 0) return;
    removeItem(*item);
    dispatchStageEvent(StageEvent::Phase::DidRemove, std::move(item));
}

void BVStage::removeItemsFromStage(const std::vector<Item>& items) {
    visitFromEnd(items, lifetime_, [this](const Item& item) { removeItemFromStage(item); });
}

void BVStage::removeAllItemsFromStage() {
    const auto alive = lifetime_.watch();
    removeItemsFromStage({items_.begin(), items_.end()});
    if (alive.expired()) return;
    itemsToRemove_.clear();
    clearBuffer();
}

Bounds BVStage::getItemParamsRect(const StageItemParams& params) const {
    return group_->contentTransform().apply(
        Bounds::around({params.triggerX, params.triggerY}, {params.triggerWidth, params.triggerHeight}));
}

Bounds BVStage::getInsertFrameAbsolute() const {
    const BVScreenDimensions& screen = core_.screen;
    // A configured side is the coordinate of the edge, not a distance from the screen: with
    // `screenLeft` at 0, an absent left gives -30 and a configured 10 gives 10.
    return {configuration_.stageOffsetLeft.value_or(screen.screenLeft - kFrameMargin),
            configuration_.stageOffsetTop.value_or(screen.screenTop - kFrameMargin),
            configuration_.stageOffsetRight.value_or(screen.screenRight + kFrameMargin),
            configuration_.stageOffsetBottom.value_or(screen.screenBottom + kFrameMargin)};
}

Bounds BVStage::getRemoveFrameAbsolute() const {
    const Bounds insert = getInsertFrameAbsolute();
    return {configuration_.stageExitOffsetLeft.value_or(insert.xMin),
            configuration_.stageExitOffsetTop.value_or(insert.yMin),
            configuration_.stageExitOffsetRight.value_or(insert.xMax),
            configuration_.stageExitOffsetBottom.value_or(insert.yMax)};
}

bool BVStage::rectIsInFrame(const Bounds& rect) const {
    return rectIntersectsRect(rect, getInsertFrameAbsolute());
}

bool BVStage::rectIsOutOfFrame(const Bounds& rect) const {
    // Both frames must be missed. With a remove frame smaller than the insert frame, an item
    // between the two would otherwise be made and dropped again at the next update.
    return !rectIntersectsRect(rect, getRemoveFrameAbsolute()) && !rectIsInFrame(rect);
}

bool BVStage::shouldInsertItemWithParams(StageItemParams& params) const {
    if (!rectIsInFrame(getItemParamsRect(params))) return false;
    if (!params.triggerTick) return true;
    // Noted once and kept, even if the trigger leaves the frame again. With a `triggerTick` of 3
    // and a first meeting at tick 10, the item is due from tick 13, provided the trigger is in the
    // frame then.
    if (!params.startingTick) params.startingTick = tick_;
    return *params.triggerTick <= tick_ - *params.startingTick;
}

bool BVStage::shouldRemoveItemParams(const StageItemParams& params) const {
    return params.isRemovable && rectIsOutOfFrame(getItemParamsRect(params));
}

bool BVStage::dispatchStageEvent(StageEvent::Phase phase, Item item) {
    const auto alive = lifetime_.watch();
    const StageEvent event{phase, this, std::move(item)};
    onStage.dispatch(event);
    // `core_` is a member, so it is out of reach once a listener of the stage's own has destroyed
    // the stage.
    if (!alive.expired()) core_.runtime.loop().dispatch(event);
    return !alive.expired();
}

}  // namespace bvkit
