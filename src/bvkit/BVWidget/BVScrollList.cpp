#include "bvkit/BVWidget/BVScrollList.hpp"

#include <algorithm>

#include "bvkit/BVWidget/Masks.hpp"
#include "engine/scene/Stage.hpp"

namespace bvkit {
namespace {

constexpr Milliseconds kTimeSensitivity = 500ms;
constexpr double kMoveSensitivity = 10;
constexpr double kFriction = 0.9;
constexpr double kMinMoveSpeed = 0.2;
constexpr double kLazyMargin = 100;
constexpr double kReleaseSpeedDivisor = 50;
constexpr Milliseconds kEditTime = 250ms;
constexpr std::string_view kOutOfBounds = " Index out of bounds";

constexpr std::string_view kFocusTween = "focus";
constexpr std::string_view kInsertionTween = "insertion";

void tell(const Ref<engine::Node>& item, FocusPhase phase) {
    if (const auto listener = std::dynamic_pointer_cast<FocusableItem>(item)) listener->onFocus.dispatch(phase);
}

}  // namespace

BVScrollList::BVScrollList(BVCore& core, ListOrientation orientation, ScrollListOptions options)
    : core_(core),
      options_(std::move(options)),
      axis_{orientation == ListOrientation::Horizontal},
      center_{options_.centerX, options_.centerY},
      minBorder_(axis_.horizontal ? options_.leftBorder : options_.topBorder),
      maxBorder_(axis_.horizontal ? options_.rightBorder : options_.bottomBorder),
      strip_(add<ScrollListItems>(core.runtime.tweens(), axis_,
                                  ScrollListItems::Spacing{axis_.of(Point{options_.xOffset, options_.yOffset}),
                                                           options_.headerPreviousOffSet, options_.headerNextOffSet})),
      tweens_(core.runtime.tweens()),
      lazy_(!options_.disableLazy) {
    engine::require(options_.itemCallback != nullptr, "Error: missing input arguments!");
    buildFirstItems();
    strip_->hitArea().onTouch.add([this](const TouchEvent& event) { return onStripTouch(event); });
    onFinalize.add([this] { stopMovementWithSpeed(); });
    strip_->setPosition(center_);
    maskWithFile(core, *this, options_.scrollMaskFile, {.position = center_});

    const double halfScreen = axis_.of(core.screen.size()) / 2;
    lazyLoadAll(halfScreen);
    lazyLoadAll(-halfScreen);
    focusOnItem(options_.initialFocus);
}

Ref<BVScrollList> newHorizontalScrollList(BVCore& core, ScrollListOptions options) {
    return std::make_shared<BVScrollList>(core, ListOrientation::Horizontal, std::move(options));
}

Ref<BVScrollList> newVerticalScrollList(BVCore& core, ScrollListOptions options) {
    return std::make_shared<BVScrollList>(core, ListOrientation::Vertical, std::move(options));
}

std::vector<Ref<engine::Node>> BVScrollList::getItems() const {
    std::vector<Ref<Node>> items;
    for (const auto& entry : strip_->entries()) {
        items.push_back(entry.node);
    }
    return items;
}

std::optional<ListNumber> BVScrollList::numberOf(const Node& item) const {
    const auto place = strip_->placeOf(item);
    return place ? std::optional(strip_->entries()[*place].number) : std::nullopt;
}

// Building

void BVScrollList::buildFirstItems() {
    if (lazy_) {
        engine::require(options_.initialFocus >= 1 && options_.initialFocus <= options_.numItems, kOutOfBounds);
        lowestItemLoaded_ = options_.initialFocus;
    } else if (options_.sectionHeaderCallback && options_.sectionSizeCallback) {
        return buildSections();
    }
    while (buildNext()) {
        const Bounds built = strip_->extent();
        if (lazy_ && (built.xMax > core_.screen.screenRight || built.yMax > core_.screen.screenBottom)) return;
    }
}

void BVScrollList::buildSections() {
    for (int section = 1; section <= options_.numItems; ++section) {
        strip_->appendHeader(options_.sectionHeaderCallback(section));
        const int size = options_.sectionSizeCallback(section);
        for (int index = 1; index <= size; ++index) {
            strip_->append(options_.itemCallback(index, section), {index, section});
        }
    }
}

bool BVScrollList::buildNext() {
    const int number = lowestItemLoaded_ + numItemsLoaded_;
    if (number > options_.numItems) return false;
    const int index = lowestItemLoaded_ + static_cast<int>(strip_->entries().size());
    strip_->append(options_.itemCallback(number, 1), {index});
    ++numItemsLoaded_;
    return true;
}

bool BVScrollList::buildPrevious() {
    if (lowestItemLoaded_ <= 1) return false;
    const int number = lowestItemLoaded_ - 1;
    strip_->prepend(options_.itemCallback(number, 1), {number});
    --lowestItemLoaded_;
    ++numItemsLoaded_;
    return true;
}

bool BVScrollList::lazyLoad(double delta) {
    lazy_ = lazy_ && numItemsLoaded_ < options_.numItems;
    if (!lazy_ || delta == 0) return false;
    const Bounds items = extentOnScreen();
    const Bounds screen = core_.screen.bounds();
    return (axis_.max(items) - delta < axis_.max(screen) + kLazyMargin && buildNext()) ||
           (axis_.min(items) - delta > axis_.min(screen) - kLazyMargin && buildPrevious());
}

void BVScrollList::lazyLoadAll(double delta) {
    while (lazyLoad(delta)) {
    }
}

// Focus

void BVScrollList::focusOnItem(int number, Milliseconds time) {
    const auto held = [this] { return static_cast<int>(strip_->entries().size()); };
    const int unbuilt = lazy_ ? options_.numItems - numItemsLoaded_ : 0;
    engine::require(number >= 1 && number <= held() + unbuilt, kOutOfBounds);
    while (number < lowestItemLoaded_ && buildPrevious()) {
    }
    while (number >= lowestItemLoaded_ + held() && buildNext()) {
    }
    focusOnPlace(number - lowestItemLoaded_, time);
}

void BVScrollList::focusOnItem(const Ref<Node>& item, Milliseconds time) {
    if (item == focused_) return;
    loseFocus();
    const auto place = item ? strip_->placeOf(*item) : std::nullopt;
    if (!place) return;

    Point target = center_ - strip_->entries()[*place].rest;
    lazyLoadAll(axis_.of(strip_->position() - target));
    if (options_.disableFocus) target = clampedToBorders(target);
    if (time > 0ms) {
        tweens_.transitionTo(*strip_, {.x = target.x, .y = target.y, .time = time}, kFocusTween);
    } else {
        tweens_.cancelTransition(kFocusTween);
        strip_->setPosition(target);
    }
    focused_ = item;
    tell(item, FocusPhase::Got);
}

void BVScrollList::focusOnPlace(std::size_t place, Milliseconds time) {
    // A copy, since building more items moves the entries.
    focusOnItem(Ref<Node>(strip_->entries()[place].node), time);
}

void BVScrollList::lockOnClosestItem() {
    if (!strip_->entries().empty() || (lazy_ && (buildNext() || buildPrevious()))) {
        focusOnPlace(closestPlace(), kFocusTime);
    }
}

void BVScrollList::loseFocus() {
    if (!focused_) return;
    lastFocus_ = std::exchange(focused_, nullptr);
    tell(lastFocus_, FocusPhase::Lost);
}

Point BVScrollList::clampedToBorders(Point target) const {
    if (!minBorder_ || !maxBorder_) return target;
    const auto origin = [this](double border) {
        return axis_.of(contentToLocal(axis_.times(border))) + strip_->lead();
    };
    const double wanted = axis_.of(target);
    const double lowest = origin(*maxBorder_) - axis_.of(strip_->extent().size());
    return target + axis_.times(std::min(std::max(wanted, lowest), origin(*minBorder_)) - wanted);
}

// Touches

bool BVScrollList::onStripTouch(const TouchEvent& event) {
    if (event.isOver()) return release(event);
    core_.runtime.stage().setFocus(strip_->hitArea(), event.id);
    if (event.phase == TouchPhase::Began) {
        touch_ = Touch{event.position, event.time};
        stopMovementWithSpeed();
    } else if (touch_) {
        drag(event.position);
    }
    return touch_ && touch_->dragging;
}

void BVScrollList::drag(Point finger) {
    const double delta = axis_.of(finger - touch_->last);
    lazyLoad(delta);
    if (!touch_->dragging && std::abs(delta) <= kMoveSensitivity) return;
    touch_->dragging = true;
    touch_->last = finger;

    const Bounds items = extentOnScreen();
    const bool blocked = delta > 0 ? minBorder_ && axis_.min(items) + delta >= *minBorder_
                                   : maxBorder_ && axis_.max(items) + delta <= *maxBorder_;
    if (!blocked) strip_->translate(axis_.times(delta));
    loseFocus();
}

bool BVScrollList::release(const TouchEvent& event) {
    const auto touch = std::exchange(touch_, std::nullopt);
    core_.runtime.stage().clearFocus(event.id);
    if (!touch || !touch->dragging) {
        if (const auto tapped = strip_->nodeAt(event.position)) tapped->dispatchTouch(event);
        return false;
    }
    // A cancelled touch is reported far off the screen.
    const Point end = event.phase == TouchPhase::Cancelled ? touch->last : event.position;
    const double distance = axis_.of(end - event.start);
    const Milliseconds duration = event.time - touch->startTime;
    if (!options_.disableFocus) {
        settle(distance, duration);
    } else if (duration > 0ms) {
        startMovementWithSpeed(axis_.times(distance / Seconds(duration).count() / kReleaseSpeedDivisor));
    }
    return true;
}

void BVScrollList::settle(double distance, Milliseconds duration) {
    const auto& entries = strip_->entries();
    if (entries.empty()) return;
    const std::size_t closest = closestPlace();
    if (duration < kTimeSensitivity && std::abs(distance) > kMoveSensitivity && entries[closest].node == lastFocus_) {
        if (distance < 0 && closest + 1 < entries.size()) focusOnPlace(closest + 1, kFocusTime);
        if (distance > 0 && closest > 0) focusOnPlace(closest - 1, kFocusTime);
    }
    if (!focused_) lockOnClosestItem();
}

// Gliding

void BVScrollList::startMovementWithSpeed(Point speed) {
    if (isRemoved()) return;
    speed_ = speed;
    glide_ = core_.runtime.loop().subscribe<engine::FrameEvent>([this](const auto&) {
        if (std::abs(axis_.of(speed_)) < kMinMoveSpeed) return stopMovementWithSpeed();
        moveGroup(std::exchange(speed_, speed_ * kFriction));
    });
}

void BVScrollList::moveGroup(Point step) {
    double delta = axis_.of(step);
    if (delta == 0) return;
    // The step is also tried the other way round, or a fast one would be stopped by an end that is only not built yet.
    lazyLoadAll(delta);
    lazyLoadAll(-delta);
    const double near = axis_.min(extentOnScreen());
    const double far = axis_.max(extentOnScreen());
    if (minBorder_ && maxBorder_ && *minBorder_ <= near && far <= *maxBorder_) return stopMovementWithSpeed();
    if (maxBorder_) delta = std::max(delta, *maxBorder_ - far);
    if (minBorder_) delta = std::min(delta, *minBorder_ - near);
    strip_->translate(axis_.times(delta));
}

void BVScrollList::alignWithMinBorder() {
    const Bounds items = extentOnScreen();
    strip_->translate(
        {options_.leftBorder.value_or(items.xMin) - items.xMin, options_.topBorder.value_or(items.yMin) - items.yMin});
}

void BVScrollList::alignWithMaxBorder() {
    const Bounds items = extentOnScreen();
    strip_->translate({options_.rightBorder.value_or(items.xMax) - items.xMax,
                       options_.bottomBorder.value_or(items.yMax) - items.yMax});
}

// Editing

void BVScrollList::addItemToList(ListNumber number, const Ref<Node>& item, bool animated, const Animation& animation) {
    finishInsertion();
    auto taken = strip_->placeOf(number);
    const bool beforeTheBuilt = lazy_ && number.section == 1 && number.index <= lowestItemLoaded_;
    if (beforeTheBuilt && !strip_->entries().empty()) taken = 0;
    strip_->insertItem(item, number, taken, animated ? kEditTime : 0ms);
    inserted_ = item;

    if (!animated) {
        finishInsertion();
    } else {
        tweens_.transitionTo(*this, {.time = kEditTime, .onComplete = [this] { finishInsertion(); }}, kInsertionTween);
        if (animation) {
            animation(*item, [] {});
        } else {
            tweens_.transitionTo(*item, {.xScale = 1, .yScale = 1, .time = kEditTime});
        }
    }
    if (!options_.disableFocus) focusOnItem(item);
}

void BVScrollList::finishInsertion() {
    tweens_.cancelTransition(kInsertionTween);
    if (const auto item = std::exchange(inserted_, nullptr)) strip_->renumberAfter(*item);
}

void BVScrollList::removeItemFromList(ListNumber number, bool animated, const Animation& animation) {
    finishInsertion();
    const auto place = strip_->placeOf(number);
    if (!place || strip_->entries()[*place].leaving) return;
    const Ref<Node> item = strip_->entries()[*place].node;
    strip_->markLeaving(*place);
    if (item == focused_) focused_ = nullptr;
    if (!animated) return closeGap(*item, 0ms);

    const Callback onComplete = nodeLifetime().guard([this, weak = std::weak_ptr(item)] {
        if (const auto gone = weak.lock()) closeGap(*gone, kEditTime);
    });
    if (animation) return animation(*item, onComplete);
    tweens_.transitionTo(*item, {.xScale = 0, .yScale = 0, .time = kEditTime, .onComplete = onComplete});
}

void BVScrollList::closeGap(const Node& item, Milliseconds time) {
    finishInsertion();
    const auto place = strip_->placeOf(item);
    if (!place) return;
    if (focused_.get() == &item) focused_ = nullptr;
    strip_->removeItem(*place, time);
    if (time <= 0ms || *place == strip_->entries().size()) return lockOnClosestItem();
    tweens_.transitionTo(*this, {.time = time, .onComplete = [this] { lockOnClosestItem(); }});
}

}  // namespace bvkit
