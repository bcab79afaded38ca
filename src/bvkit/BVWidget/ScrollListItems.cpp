/*
 * Keeps the items and headers of a list in a row along one axis and works out where each rests.
 * New entries are measured, given a rest position from their neighbours and put in the group;
 * inserting and removing also shift what follows. A rest position changes at once while the node
 * may still be sliding to it, so later layout can build on it straight away. Items must stay
 * ordered by section, since the searches and the header placement count on it.
 */
#include "bvkit/BVWidget/ScrollListItems.hpp"

#include <algorithm>
#include <ranges>

#include "engine/scene/Shapes.hpp"

namespace bvkit {
namespace {

using Entry = ScrollListItems::Entry;

template <typename Matches>
std::optional<std::size_t> findPlace(const std::vector<Entry>& entries, const Matches& matches) {
    const auto found = std::ranges::find_if(entries, matches);
    if (found == entries.end()) return std::nullopt;
    return found - entries.begin();
}

/// Where `item` has the top left corner of `other`.
Point inPlaceOf(const Entry& other, const Entry& item) {
    // An item 40 long taking over from one 100 long that rests at 50 comes to rest at 50 + (40 -
    // 100) / 2 = 20, so both begin at 0.
    return other.rest + Point{item.box.width() - other.box.width(), item.box.height() - other.box.height()} / 2;
}

}  // namespace

ScrollListItems::ScrollListItems(engine::Tweens& tweens, ListAxis axis, Spacing spacing)
    : tweens_(tweens),
      axis_(axis),
      spacing_(spacing),
      headerGroup_(add<Group>()),
      hitArea_(add<engine::Rect>(Point{}, Size{})) {
    hitArea_->setVisible(false);
    hitArea_->setHitTestable(true);
}

std::optional<std::size_t> ScrollListItems::placeOf(const Node& item) const {
    return findPlace(items_, [&](const Entry& entry) { return entry.node.get() == &item; });
}

std::optional<std::size_t> ScrollListItems::placeOf(ListNumber number) const {
    return findPlace(items_, [&](const Entry& entry) { return entry.number == number; });
}

// Walks forward and stops at the first item that is farther away, which works because rest
// positions run in order along the axis.
std::size_t ScrollListItems::closestTo(Point point) const {
    const auto distance = [&](std::size_t place) { return std::abs(axis_.of(items_[place].rest - point)); };
    std::size_t best = 0;
    while (best + 1 < items_.size() && distance(best + 1) <= distance(best)) {
        ++best;
    }
    return best;
}

Ref<engine::Node> ScrollListItems::nodeAt(Point point) const {
    const auto under = [&](const Entry& entry) { return entry.node->contentBounds().contains(point); };
    if (const auto place = findPlace(items_, under)) return items_[*place].node;
    const auto place = findPlace(headers_, under);
    return place ? headers_[*place].node : nullptr;
}

Entry ScrollListItems::measure(Ref<Node> node, ListNumber number) {
    engine::require(node != nullptr, "BVScrollList was given no item");
    // An item that is to grow into its place comes at scale 0.
    const Point scale{node->xScale(), node->yScale()};
    // At scale 0 the box would have no length, so that axis is measured at 1 and then put back;
    // any other scale is measured as it is.
    if (scale.x == 0) node->setXScale(1);
    if (scale.y == 0) node->setYScale(1);
    const Bounds box = node->boundsInParent().movedBy(-node->position());
    node->setXScale(scale.x);
    node->setYScale(scale.y);
    return {.node = std::move(node), .number = number, .box = box};
}

std::size_t ScrollListItems::endOfSection(int section) const {
    return findPlace(items_, [&](const Entry& entry) { return entry.number.section > section; })
        .value_or(items_.size());
}

Point ScrollListItems::cursorAt(std::size_t place, int section) const {
    const Entry* item = place > 0 ? &items_[place - 1] : nullptr;
    const int header = std::min(section, static_cast<int>(headers_.size()));
    // The header is the nearer neighbour when nothing of its section stands before `place`. Its
    // headerPrevious is taken off again: from a cursor at 100, a header 40 long with 5 before and
    // 3 after rests at 125, and the next thing starts from 125 + 20 - 5 + 3 = 143.
    if (header >= 1 && (!item || item->number.section < header)) {
        const Entry& last = headers_[header - 1];
        return last.rest + axis_.times(lengthOf(last) / 2 - spacing_.headerPrevious + spacing_.headerNext);
    }
    return item ? item->rest + axis_.times(lengthOf(*item) / 2) : axis_.times(-lead_);
}

void ScrollListItems::appendHeader(Ref<Node> node) {
    const int section = static_cast<int>(headers_.size()) + 1;
    Entry header = measure(std::move(node), {0, section});
    header.rest = cursorAt(items_.size(), section) + axis_.times(spacing_.headerPrevious + lengthOf(header) / 2);
    headerGroup_->insert(header.node)->setPosition(header.rest);
    coverAlso(headers_.emplace_back(std::move(header)));
}

void ScrollListItems::append(Ref<Node> node, ListNumber number) {
    Entry item = measure(std::move(node), number);
    item.rest = cursorAt(items_.size(), number.section) + axis_.times(spacing_.gap + lengthOf(item) / 2);
    put(std::move(item), items_.size());
}

void ScrollListItems::prepend(Ref<Node> node, ListNumber number) {
    if (items_.empty()) return append(std::move(node), number);
    Entry item = measure(std::move(node), number);
    // With a gap of 10, a first item 100 long rests at 60. One 40 long goes in front at 30 - 50 =
    // -20, and lead_ becomes 50, so the strip now begins at -50.
    item.rest = inPlaceOf(items_.front(), item) - axis_.times(stepOf(item));
    lead_ += stepOf(item);
    put(std::move(item), 0);
}

void ScrollListItems::insertItem(Ref<Node> node, ListNumber number, std::optional<std::size_t> taken,
                                 Milliseconds time) {
    Entry item = measure(std::move(node), number);
    const std::size_t place = taken.value_or(endOfSection(number.section));
    // Worked out before the shift, which moves the rest position of the item being displaced.
    item.rest = taken ? inPlaceOf(items_[place], item)
                      : cursorAt(place, number.section) + axis_.times(spacing_.gap + lengthOf(item) / 2);
    shift(place, number.section, stepOf(item), time);
    put(std::move(item), place);
    coverAll();
}

void ScrollListItems::renumberAfter(const Node& item) {
    const auto place = placeOf(item);
    if (!place || *place + 1 == items_.size()) return;
    const ListNumber number = items_[*place].number;
    // An insert in the middle leaves two items with the same number, 1, 2, 2, 3, until this makes
    // it 1, 2, 3, 4. Without such a twin nothing was displaced.
    if (items_[*place + 1].number != number) return;
    for (Entry& other : items_) {
        const bool displaced = other.number.section == number.section && other.number.index >= number.index;
        if (displaced && other.node.get() != &item) ++other.number.index;
    }
}

void ScrollListItems::removeItem(std::size_t place, Milliseconds time) {
    // A copy, since the erase destroys the entry while its node, number and length are still
    // needed.
    const Entry gone = items_[place];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(place));
    for (Entry& item : items_ | std::views::drop(place)) {
        if (item.number.section == gone.number.section && item.number.index >= gone.number.index) --item.number.index;
    }
    shift(place, gone.number.section, -stepOf(gone), time);
    coverAll();
    gone.node->removeSelf();
}

void ScrollListItems::put(Entry item, std::size_t place) {
    // Items fill the first child slots, ahead of the header group and the hit area, so a place is
    // also a child index.
    insertAt(place, item.node);
    item.node->setPosition(item.rest);
    coverAlso(*items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(place), std::move(item)));
}

void ScrollListItems::shift(std::size_t firstItem, int afterSection, double distance, Milliseconds time) {
    const auto slide = [&](Entry& entry) {
        entry.rest = entry.rest + axis_.times(distance);
        // An older slide would go on pulling the node to its former place.
        entry.slide.cancel();
        if (time <= 0ms) return entry.node->setPosition(entry.rest);
        entry.slide = tweens_.to(*entry.node, {.x = entry.rest.x, .y = entry.rest.y, .time = time});
    };
    std::ranges::for_each(items_ | std::views::drop(firstItem), slide);
    // Headers count from section 1, so dropping 2 leaves those of section 3 onwards.
    std::ranges::for_each(headers_ | std::views::drop(std::max(afterSection, 0)), slide);
}

void ScrollListItems::cover(const Bounds& extent) {
    extent_ = extent;
    hitArea_->setPosition(extent.center());
    hitArea_->setSize(extent.size());
}

void ScrollListItems::coverAlso(const Entry& entry) {
    const Bounds box = entry.box.movedBy(entry.rest);
    // Empty bounds mean that nothing is covered yet; uniting with them would pull the origin into
    // the area.
    cover(extent_ == Bounds{} ? box : extent_.unitedWith(box));
}

// Starts from nothing, because a union can only grow and a removal must be able to shrink the
// area.
void ScrollListItems::coverAll() {
    cover({});
    for (const auto* entries : {&items_, &headers_}) {
        for (const Entry& entry : *entries) {
            coverAlso(entry);
        }
    }
}

}  // namespace bvkit
