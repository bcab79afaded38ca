/*
 * Packs page builders into lines across the limited axis, stacks the lines along the scrolling
 * axis and builds pages for the lines in view. Inserting or removing a builder lays out the lines
 * again from the affected one onwards, which renews the page and line indices of the builders
 * there. loadVisiblePages and unloadInvisiblePages then compare the lines with the content's
 * position, and pages_ remembers which builder has a page. Page and line indices count from 1,
 * with 0 for a builder that was removed.
 */
#include "bvkit/BVWidget/ScrollPages/LineMosaic.hpp"

#include <algorithm>
#include <utility>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/scene/Group.hpp"

namespace bvkit {
namespace {

std::size_t positionOf(int index) {
    return static_cast<std::size_t>(index - 1);
}

}  // namespace

std::partial_ordering compareByOrder(const PageBuilder& a, const PageBuilder& b) {
    return a.order <=> b.order;
}

LineMosaic::LineMosaic(BVGameObject& scrollPages, engine::Group& content, LineMosaicConfig config)
    : scrollPages_(scrollPages), content_(content), config_(std::move(config)) {}

// A binary search, so builders_ must be in the comparator's order. With orders 10, 20 and 30, a
// search for 25 passes 20 and 30 and returns 3, not found; without a comparator the answer is the
// end.
LineMosaic::Found LineMosaic::indexOfBuilder(const PageBuilder& builder) const {
    int first = 1;
    int last = static_cast<int>(builders_.size());
    if (!config_.comparator) return {last + 1, false};
    while (first <= last) {
        const int middle = (first + last) / 2;
        const std::partial_ordering order = config_.comparator(*builders_[positionOf(middle)], builder);
        if (std::is_eq(order)) return {middle, true};
        if (std::is_lt(order)) {
            first = middle + 1;
        } else {
            last = middle - 1;
        }
    }
    return {first, false};
}

Ref<PageBuilder> LineMosaic::insertBuilder(PageBuilder builder) {
    const int index = indexOfBuilder(builder).index;
    auto kept = std::make_shared<PageBuilder>(std::move(builder));
    builders_.insert(builders_.begin() + index - 1, kept);
    layOutAround(index);
    return kept;
}

void LineMosaic::removeBuilder(int index) {
    if (index < 1 || std::cmp_greater(index, builders_.size())) return;
    const Ref<PageBuilder> builder = builders_[positionOf(index)];
    builders_.erase(builders_.begin() + index - 1);
    builder->mosaicPageIndex = builder->mosaicLineIndex = 0;
    // Laid out again before the page is dropped, so code that runs as the page stops meets a
    // finished layout.
    layOutAround(index);
    dropPage(builder);
}

LineMosaic::Builders LineMosaic::loadVisiblePages() {
    // Copied, since the visible lines are a view into lines_ that a page changing the list would
    // invalidate.
    Builders inView;
    for (const Line& line : visibleLines()) {
        inView.insert(inView.end(), line.builders.begin(), line.builders.end());
    }
    Builders built;
    for (const Ref<PageBuilder>& builder : inView) {
        // Asked again, because a page that starts may change the list.
        if (pageOf(builder) || !isVisible(*builder)) continue;
        buildPage(builder);
        built.push_back(builder);
    }
    return built;
}

void LineMosaic::unloadInvisiblePages() {
    for (const Ref<PageBuilder>& builder : builtBuilders()) {
        if (!isVisible(*builder)) dropPage(builder);
    }
}

MosaicPosition LineMosaic::getTargetPositionForBuilder(const PageBuilder& builder) const {
    return {builder.limitedCoord, lineOf(builder).scrollCoord};
}

Ref<engine::Node> LineMosaic::pageOf(const Ref<PageBuilder>& builder) const {
    const auto found = pages_.find(builder);
    const Ref<engine::Node> page = found == pages_.end() ? nullptr : found->second.lock();
    // A page that was destroyed or removed elsewhere counts as not built, so the next load can
    // make it again.
    return page && !page->isRemoved() ? page : nullptr;
}

LineMosaic::Builders LineMosaic::builtBuilders() const {
    Builders built;
    for (const auto& [builder, page] : pages_) {
        if (pageOf(builder)) built.push_back(builder);
    }
    std::ranges::sort(built, {}, &PageBuilder::mosaicPageIndex);
    return built;
}

double LineMosaic::offset() const {
    return toMosaic(content_.position()).scrollCoord;
}

MosaicPosition LineMosaic::toMosaic(Point point) const {
    return config_.scrollableCoord == ScrollAxis::Y ? MosaicPosition{point.x, point.y}
                                                    : MosaicPosition{point.y, point.x};
}

Point LineMosaic::toPoint(MosaicPosition position) const {
    const auto [across, along] = position;
    return config_.scrollableCoord == ScrollAxis::Y ? Point{across, along} : Point{along, across};
}

// The lines before the one that holds the previous builder cannot have changed, so filling a list is linear.
void LineMosaic::layOutAround(int changedIndex) {
    // Begins with the line of the builder before, since the changed one may now fit on it.
    layOutFrom(changedIndex == 1 ? 0 : positionOf(builders_[positionOf(changedIndex - 1)]->mosaicLineIndex));
}

void LineMosaic::layOutFrom(std::size_t firstLine) {
    lines_.resize(firstLine);
    // The page index counts from 1, so that of the last kept builder is the position of the next
    // one.
    const auto first = static_cast<std::size_t>(lines_.empty() ? 0 : lines_.back().builders.back()->mosaicPageIndex);
    double nearEdge = 0;
    double filled = 0;
    for (std::size_t position = first; position < builders_.size(); ++position) {
        PageBuilder& builder = *builders_[position];
        const auto [breadth, depth] = toMosaic(builder.scrollSize);
        // With a maxLimitedSize of 100, breadths of 40, 40 and 40 give centres 20 and 60 on one
        // line and 20 on the next. A builder broader than the limit still gets a line to itself.
        if (position == first || filled + breadth > config_.maxLimitedSize) {
            nearEdge = totalScrollableSize();
            filled = 0;
            lines_.push_back({.widestSoFar = totalLimitedSize()});
        }
        filled += breadth;
        Line& line = lines_.back();
        line.scrollSize = std::max(line.scrollSize, depth);
        // Moves on as the line deepens; builders take this coordinate from their line, so earlier
        // ones stay centred.
        line.scrollCoord = nearEdge + line.scrollSize / 2;
        line.widestSoFar = std::max(line.widestSoFar, filled);
        line.builders.push_back(builders_[position]);
        builder.mosaicPageIndex = static_cast<int>(position) + 1;
        builder.mosaicLineIndex = static_cast<int>(lines_.size());
        builder.limitedCoord = filled - breadth / 2;
    }
}

std::span<const LineMosaic::Line> LineMosaic::visibleLines() const {
    // Line edges rise with the index, so both ends are found by bisection. With bounds 0 and 480
    // and an offset of -200, a line ending at 150 is left out and one beginning at 680 is still
    // in.
    const auto first = std::ranges::partition_point(
        lines_, [this](const Line& line) { return line.farEdge() + offset() < config_.minScrollableSize; });
    return {first, std::partition_point(first, lines_.end(), [this](const Line& line) {
                return line.nearEdge() + offset() <= config_.maxScrollableSize;
            })};
}

const LineMosaic::Line& LineMosaic::lineOf(const PageBuilder& builder) const {
    return lines_.at(positionOf(builder.mosaicLineIndex));
}

bool LineMosaic::isVisible(const PageBuilder& builder) const {
    // The index is checked first, because lineOf throws for a line index of 0.
    return builder.mosaicLineIndex > 0 &&
           std::ranges::any_of(visibleLines(), [&](const Line& line) { return &line == &lineOf(builder); });
}

void LineMosaic::buildPage(const Ref<PageBuilder>& builder) {
    const Ref<engine::Node> page = builder->build(*builder);
    engine::require(page != nullptr, "ERROR : LineMosaic : a page builder made no page");
    pages_[builder] = content_.insert(page);
    page->setPosition(toPoint(getTargetPositionForBuilder(*builder)));
    if (auto* object = dynamic_cast<BVGameObject*>(page.get())) scrollPages_.gameObject_insert(*object);
}

void LineMosaic::dropPage(const Ref<PageBuilder>& builder) {
    const Ref<engine::Node> page = pageOf(builder);
    // Erased first, so a call made while the page stops already finds no page here.
    pages_.erase(builder);
    if (!page) return;
    if (auto* object = dynamic_cast<BVGameObject*>(page.get())) {
        if (object->gameObject_parent() != nullptr) object->gameObject_removeSelf();
        object->gameObject_stop();
    }
    page->removeSelf();
}

}  // namespace bvkit
