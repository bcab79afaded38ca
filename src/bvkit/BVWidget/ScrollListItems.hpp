/// The strip inside a `BVScrollList`: its items and section headers, where each rests, and the area that takes touches.
#pragma once

#include <optional>
#include <vector>

#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Tweens.hpp"

namespace bvkit {

/// An item's number within its section; both count from 1.
struct ListNumber {
    int index = 1;
    int section = 1;

    friend constexpr bool operator==(ListNumber, ListNumber) = default;
};

/// The direction of a list.
struct ListAxis {
    bool horizontal = true;

    double of(Point point) const { return horizontal ? point.x : point.y; }
    double of(Size size) const { return horizontal ? size.width : size.height; }
    double min(const Bounds& box) const { return horizontal ? box.xMin : box.yMin; }
    double max(const Bounds& box) const { return horizontal ? box.xMax : box.yMax; }
    Point times(double distance) const { return horizontal ? Point{distance, 0} : Point{0, distance}; }
};

class ScrollListItems : public engine::Group {
public:
    struct Spacing {
        /// Before every item.
        double gap = 0;
        double headerPrevious = 0;
        double headerNext = 0;
    };

    /// Layout goes by where things rest and how large they came, so that it does not depend on running animations.
    struct Entry {
        Ref<Node> node;
        ListNumber number;
        Point rest;
        /// Around the node's position.
        Bounds box;
        bool leaving = false;
        engine::Tween slide;
    };

    ScrollListItems(engine::Tweens& tweens, ListAxis axis, Spacing spacing);

    // Places count from 0.
    const std::vector<Entry>& entries() const { return items_; }
    std::optional<std::size_t> placeOf(const Node& item) const;
    std::optional<std::size_t> placeOf(ListNumber number) const;
    /// Of the item that rests nearest to this point of the strip; of two, the later. There must be an item.
    std::size_t closestTo(Point point) const;
    /// The item, or else the header, at this point of the screen.
    Ref<Node> nodeAt(Point point) const;

    Node& hitArea() const { return *hitArea_; }
    /// Around items and headers as they rest.
    const Bounds& extent() const { return extent_; }
    /// How far the strip has grown in front of its origin.
    double lead() const { return lead_; }

    // These move nothing that is there.
    void appendHeader(Ref<Node> header);
    void append(Ref<Node> item, ListNumber number);
    void prepend(Ref<Node> item, ListNumber number);

    /// Takes the place of the item there, or else goes to the end of its section. What follows makes room over `time`.
    void insertItem(Ref<Node> item, ListNumber number, std::optional<std::size_t> place, Milliseconds time);
    /// After `insertItem`: the items that it displaced count one higher.
    void renumberAfter(const Node& item);
    void markLeaving(std::size_t place) { items_[place].leaving = true; }
    /// Destroys the item; what follows counts one lower and closes the gap over `time`.
    void removeItem(std::size_t place, Milliseconds time);

private:
    static Entry measure(Ref<Node> node, ListNumber number);
    double lengthOf(const Entry& entry) const { return axis_.of(entry.box.size()); }
    double stepOf(const Entry& item) const { return lengthOf(item) + spacing_.gap; }
    std::size_t endOfSection(int section) const;
    /// Where the next thing begins, after the items before `place` and the headers up to that of `section`.
    Point cursorAt(std::size_t place, int section) const;
    void put(Entry item, std::size_t place);
    void shift(std::size_t firstItem, int afterSection, double distance, Milliseconds time);
    void cover(const Bounds& extent);
    void coverAlso(const Entry& entry);
    void coverAll();

    engine::Tweens& tweens_;
    ListAxis axis_;
    Spacing spacing_;
    std::vector<Entry> items_;
    std::vector<Entry> headers_;
    Ref<Group> headerGroup_;
    Ref<Node> hitArea_;
    Bounds extent_;
    double lead_ = 0;
};

}  // namespace bvkit
