/// A strip of items that is dragged with one finger. It comes to rest with one item on its focus point or, with
/// `disableFocus`, glides between its borders. Items are built as they near the screen, and then stay.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bvkit/BVCore/BVTransition.hpp"
#include "bvkit/BVWidget/ScrollListItems.hpp"

namespace bvkit {

class BVCore;

enum class FocusPhase { Got, Lost };

/// An item that wants to hear of the focus. Any other node serves as an item too.
class FocusableItem : public engine::Group {
public:
    engine::Listeners<void(FocusPhase)> onFocus;
};

enum class ListOrientation { Horizontal, Vertical };

struct ScrollListOptions {
    /// In a list with sections, their number.
    int numItems = 0;
    /// Items are centred on their position.
    std::function<Ref<engine::Node>(int index, int section)> itemCallback;
    /// The focus point, and the centre of the mask.
    double centerX = 0;
    double centerY = 0;
    std::string scrollMaskFile;
    bool disableFocus = false;
    int initialFocus = 1;
    bool disableLazy = false;
    /// With `disableLazy`, the two together make sections.
    std::function<Ref<engine::Node>(int section)> sectionHeaderCallback;
    std::function<int(int section)> sectionSizeCallback;
    /// The gap before every item.
    double xOffset = 0;
    double yOffset = 0;
    double headerPreviousOffSet = 0;
    double headerNextOffSet = 0;
    /// In content coordinates.
    std::optional<double> leftBorder, rightBorder, topBorder, bottomBorder;
};

class BVScrollList : public engine::Group {
public:
    /// One that removes an item must call `onComplete` when it ends.
    using Animation = std::function<void(Node& item, Callback onComplete)>;
    static constexpr Milliseconds kFocusTime = 100ms;

    BVScrollList(BVCore& core, ListOrientation orientation, ScrollListOptions options);

    /// Its position is the scroll offset.
    ScrollListItems& itemsGroup() const { return *strip_; }
    std::vector<Ref<Node>> getItems() const;
    Ref<Node> getFocusedItem() const { return focused_; }
    /// Nothing for a node that the list does not hold.
    std::optional<ListNumber> numberOf(const Node& item) const;
    /// Whether items are still being built on demand.
    bool isLazy() const { return lazy_; }

    /// `number` counts from 1, across all sections. Without a time the strip moves at once.
    void focusOnItem(int number, Milliseconds time = 0ms);
    void focusOnItem(const Ref<Node>& item, Milliseconds time = 0ms);
    void lockOnClosestItem();

    /// One step of a glide, held within the borders.
    void moveGroup(Point delta);
    /// `speed` is in units a frame.
    void startMovementWithSpeed(Point speed);
    void stopMovementWithSpeed() { glide_.reset(); }
    void alignWithMinBorder();
    void alignWithMaxBorder();

    /// A number that its section does not hold puts the item at the section's end.
    void addItemToList(ListNumber number, const Ref<Node>& item, bool animated = false,
                       const Animation& animation = {});
    void removeItemFromList(ListNumber number, bool animated = false, const Animation& animation = {});

private:
    struct Touch {
        Point last;
        Milliseconds startTime;
        bool dragging = false;
    };

    void buildFirstItems();
    void buildSections();
    /// Builds at most one item for a move of the view by `delta`, and gives whether it did.
    bool lazyLoad(double delta);
    void lazyLoadAll(double delta);
    bool buildNext();
    bool buildPrevious();

    void focusOnPlace(std::size_t place, Milliseconds time);
    void loseFocus();
    Point clampedToBorders(Point target) const;
    std::size_t closestPlace() const { return strip_->closestTo(center_ - strip_->position()); }
    Bounds extentOnScreen() const { return strip_->contentTransform().apply(strip_->extent()); }

    bool onStripTouch(const TouchEvent& event);
    void drag(Point finger);
    bool release(const TouchEvent& event);
    void settle(double distance, Milliseconds duration);

    void finishInsertion();
    void closeGap(const Node& item, Milliseconds time);

    BVCore& core_;
    ScrollListOptions options_;
    ListAxis axis_;
    Point center_;
    /// Those of the list's own axis.
    std::optional<double> minBorder_, maxBorder_;
    Ref<ScrollListItems> strip_;
    TransitionControls tweens_;

    bool lazy_;
    /// The numbers that `itemCallback` has been asked for. Edits do not change them, so each is asked for once.
    int lowestItemLoaded_ = 1;
    int numItemsLoaded_ = 0;
    Ref<Node> focused_;
    Ref<Node> lastFocus_;
    /// The item whose followers are still making room.
    Ref<Node> inserted_;
    std::optional<Touch> touch_;
    Point speed_;
    Subscription glide_;
};

Ref<BVScrollList> newHorizontalScrollList(BVCore& core, ScrollListOptions options);
Ref<BVScrollList> newVerticalScrollList(BVCore& core, ScrollListOptions options);

}  // namespace bvkit
