/*
 * Keeps two orders in step: entries_, the logical list from bottom to top, and the children of
 * stack_, which decide what is drawn above what. A push makes the content, places it in both and
 * hooks its finalization, so that a content removed by other means also leaves the list. A pop
 * takes the content off the list, stops it, ends its move and removes it, then continues with a
 * marked content that has come to the top. Callbacks run in between, so each step must leave the
 * list usable.
 */
#include "bvkit/BVContents/BVContentStack.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "bvkit/BVContents/BVContentLoading.hpp"
#include "bvkit/BVContents/BVTouchLocker.hpp"

namespace bvkit {
namespace {

// Null passes straight through, so a push under an unknown content can be started without a check.
Ref<BVContent> started(Ref<BVContent> content) {
    if (content) content->gameObject_start();
    return content;
}

}  // namespace

BVContentStack::BVContentStack(const Presentation& ui, ContentStackConfig config)
    : BVGameObject(ui.core, std::move(config.callbacks), std::move(config.notifications)), ui_(ui) {
    const BVScreenDimensions& screen = ui.core.screen;
    const Size size{config.width.value_or(screen.screenWidth + 2 * kScreenMargin),
                    config.height.value_or(screen.screenHeight + 2 * kScreenMargin)};
    const auto cover = add<engine::Rect>(Point{}, size);
    // The anchor puts the rectangle's top left corner one margin outside the visible screen. With
    // screenLeft at -20 and a width of 376, the anchor is 28/376 and the left edge lies at -28.
    cover->setAnchor({config.anchorX.value_or((kScreenMargin - screen.screenLeft) / size.width),
                      config.anchorY.value_or((kScreenMargin - screen.screenTop) / size.height)});
    cover->setVisible(false);
    stack_ = add<Group>();
}

BVContentStack::~BVContentStack() {
    // A content may be held elsewhere and outlive the stack, so its pointer back is cleared.
    for (const Entry& entry : entries_) {
        entry.content->currentContentStack_ = nullptr;
    }
}

void BVContentStack::onStop() {
    BVGameObject::onStop();
    popAllContents();
}

std::optional<int> BVContentStack::getIndexOfContent(const BVContent& content) const {
    const auto found = std::ranges::find(entries_, &content, [](const Entry& entry) { return entry.content.get(); });
    if (found == entries_.end()) return std::nullopt;
    return static_cast<int>(found - entries_.begin()) + 1;
}

BVContent* BVContentStack::peekContent(int index) const {
    // With three contents, positionFor(0) would be 4, the free place above the top. A peek wants
    // the top itself, so 0 is turned into -1, which gives 3.
    const int position = positionFor(index == 0 ? -1 : index);
    return position >= 1 && position <= getAmountContents() ? entries_[position - 1].content.get() : nullptr;
}

Ref<BVContent> BVContentStack::pushContentAtIndex(int index, const ContentConfig& config) {
    // Made before the position is worked out, so that contents the factory itself pushes are
    // counted.
    const Ref<BVContent> content = config.make(*this);
    // With three contents, 0 gives 4 and appends, 2 pushes the former second content up to third,
    // and -9 gives -5, which is clamped to the bottom.
    const int position = std::clamp(positionFor(index), 1, getAmountContents() + 1);
    const BVContent* above = peekContent(position);
    // The layer is asked of the group, not derived from the position: a content being popped
    // leaves entries_ before it leaves the group, so the two can differ for a while.
    const auto layer = above ? stack_->positionOf(*above) : std::nullopt;
    stack_->insertAt(layer.value_or(stack_->numChildren()), content);
    entries_.insert(entries_.begin() + position - 1, {content});
    content->currentContentStack_ = this;
    // Captures a plain pointer, because a Ref held in the content's own handler would keep it
    // alive for good.
    content->onFinalize.add(guard([this, removed = content.get()] {
        forget(*removed);
        removed->currentContentStack_ = nullptr;
        // One that is removed without a pop never ends its move: it gives up its locks, and nothing follows.
        removed->backKeyListener_.reset();
        if (auto& running = removed->running_) {
            running->leaves = false;
            running->move.onEnd = nullptr;
            removed->endMove();
        }
    }));
    return content;
}

Ref<BVContent> BVContentStack::pushContentAndStart(const ContentConfig& config) {
    return started(pushContent(config));
}

Ref<BVContent> BVContentStack::pushUnderContent(const BVContent& oldContent, const ContentConfig& config) {
    const auto index = getIndexOfContent(oldContent);
    return index ? pushContentAtIndex(*index, config) : nullptr;
}

Ref<BVContent> BVContentStack::pushUnderContentAndStart(const BVContent& oldContent, const ContentConfig& config) {
    return started(pushUnderContent(oldContent, config));
}

void BVContentStack::pushContentAndStartWithConfigurableLoading(LoadingConfig loading, ContentConfig config) {
    // The caller's callback runs before the content is made, so anything it pushes ends up below
    // the new content.
    loading.callback = [this, callback = loading.callback, config = std::move(config)] {
        engine::call(callback);
        pushContentAndStart(config);
    };
    // No loading screen is pushed in the simulator; the wrapped callback runs at once.
    if (core().platform.simulator) return loading.callback();
    pushContentAndStart<BVContentLoading>(std::move(loading));
}

void BVContentStack::pushContentAndStartWithLoading(ContentConfig config) {
    pushContentAndStartWithConfigurableLoading({}, std::move(config));
}

Ref<BVContent> BVContentStack::popContentAtIndex(int index) {
    if (isEmpty()) {
        core().print("WARNING : BVContentStack : attempting to popContent on an empty contentStack .");
        return nullptr;
    }
    const int position = positionFor(index);
    if (position < 1 || position > getAmountContents()) {
        throw engine::Error(
            fmt::format("WARNING : BVContentStack : popContentAtIndex : there is no content at index {} .", position));
    }
    // Stopping can run callbacks that drop the last reference to the stack, so this one holds it
    // until the pop is done.
    const auto self = weak_from_this().lock();
    const Ref<BVContent> content = entries_[position - 1].content;
    // Must come before the stop: a callback that pops again then finds the next content, not this
    // one a second time. The Ref above keeps the content alive once its entry is gone.
    forget(*content);
    stopContent(*content);
    // A content that is popped from inside one of its own callbacks stops only later, when its tweens are silent.
    content->endMove();
    content->removeSelf();
    // The nested pop makes the same check, so a run of marked contents goes in one call. With A, B
    // and C stacked and B marked, popping C also pops B and leaves A.
    if (!isEmpty() && entries_.back().willAutoPop) popContent();
    return content;
}

void BVContentStack::popAllContents() {
    const auto self = weak_from_this().lock();
    // One pop may take several contents, so the loop tests for emptiness and does not count.
    while (!isEmpty()) {
        popContent();
    }
}

void BVContentStack::setWillPopContent(const BVContent& content) {
    if (const auto index = getIndexOfContent(content)) entries_[*index - 1].willAutoPop = true;
}

void BVContentStack::popOrStopContent(BVContent& content) {
    if (peekContent() == &content) {
        popContent();
        return;
    }
    // Marked before it is stopped, so that if stopping it leads to a pop of the contents above,
    // the mark is already there.
    setWillPopContent(content);
    stopContent(content);
}

void BVContentStack::forget(const BVContent& content) {
    // Finding nothing is fine: after a normal pop, finalization calls this again for an entry that
    // has already gone.
    std::erase_if(entries_, [&content](const Entry& entry) { return entry.content.get() == &content; });
}

}  // namespace bvkit
