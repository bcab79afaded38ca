/*
 * Makes invisible rectangles that swallow touches and taps, and manages the single one that serves
 * as a group's lock. The lock functions build a cover of the right size and pass it to
 * replaceLock, which removes the former lock, marks the new one and inserts it. The mark is how
 * touchLock later finds it among the children.
 */
#include "bvkit/BVContents/BVTouchLocker.hpp"

#include <cmath>
#include <ranges>

namespace bvkit {
namespace {

/// The small excess keeps a half that a transform has left a hair short from going down.
double snap(double coordinate) {
    // 11.499995 becomes 12.000005 and goes to 12, where plain rounding would give 11.
    return std::floor(coordinate + 0.50001);
}

class Cover final : public engine::Rect {
public:
    // The rectangle is placed by its centre, so the margin widens it on both sides without moving
    // it: a width of 320 from 0 with margin 8 spans -8 to 328.
    Cover(Size size, Point topLeft, double margin)
        : Rect({snap(topLeft.x) + size.width / 2, snap(topLeft.y) + size.height / 2},
               {size.width + 2 * margin, size.height + 2 * margin}) {
        setVisible(false);
        // Keeps the cover receiving touches although it is not drawn.
        setHitTestable(true);
        onTouch.add([](const TouchEvent&) { return true; });
        onTap.add([](const engine::TapEvent&) { return true; });
    }

    // Set only by replaceLock, so a bare cover that someone inserts is not mistaken for the
    // group's lock.
    bool isGroupsLock = false;
};

void replaceLock(engine::Group& group, const Ref<engine::Rect>& cover) {
    // The new cover has been measured by now, which is why a local lock still takes in the extent
    // of the one removed here.
    unlockTouch(group);
    static_cast<Cover&>(*cover).isGroupsLock = true;
    group.insert(cover);
}

}  // namespace

void lockGlobalTouch(engine::Group& group, const BVScreenDimensions& screen, double margin) {
    replaceLock(group, newGlobalLocker(screen, margin));
}

void lockLocalTouch(engine::Group& group, double margin) {
    replaceLock(group, newLocalLocker(group, margin));
}

void unlockTouch(engine::Group& group) {
    if (engine::Rect* lock = touchLock(group)) lock->removeSelf();
}

engine::Rect* touchLock(const engine::Group& group) {
    for (const auto& child : std::views::reverse(group.children())) {
        auto* cover = dynamic_cast<Cover*>(child.get());
        if (cover && cover->isGroupsLock) return cover;
    }
    return nullptr;
}

Ref<engine::Rect> newLocker(Size size, Point topLeft, double margin) {
    return std::make_shared<Cover>(size, topLeft, margin);
}

Ref<engine::Rect> newGlobalLocker(const BVScreenDimensions& screen, double margin) {
    return newLocker(screen.size(), {screen.screenLeft, screen.screenTop}, margin);
}

Ref<engine::Rect> newLocalLocker(const engine::Group& group, double margin) {
    const Bounds bounds = group.contentBounds();
    // The bounds are in content coordinates, so the corner is converted to the group's own before
    // the cover is placed.
    return newLocker(bounds.size(), group.contentToLocal({bounds.xMin, bounds.yMin}), margin);
}

}  // namespace bvkit
