/*
 * Turns a style record and the caller's options into a scroll view or a scroll list. Both builders
 * resolve the style first, then lay the options over it, with the screen's measurements where the
 * caller gives no place.
 */
#include "bvkit/BVWidget/ListBuilders.hpp"

#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {

Ref<engine::ScrollView> newScrollView(const BVStyle& style, const StyledScrollViewOptions& options) {
    const BVScreenDimensions& screen = style.core().screen;
    engine::ScrollViewOptions view = style.resolve(options.style, options.styleSheet, "newScrollView").view;
    view.top = options.top.value_or(screen.screenTop);
    view.left = options.left.value_or(screen.screenLeft);
    view.width = options.width.value_or(screen.screenWidth);
    view.height = options.height.value_or(screen.screenHeight);
    view.scrollWidth = options.scrollWidth;
    view.scrollHeight = options.scrollHeight;
    return std::make_shared<engine::ScrollView>(style.core().runtime, view);
}

Ref<BVScrollList> newTableView(const BVStyle& style, const StyledListOptions& options) {
    const TableViewStyle look = style.resolve(options.style, options.styleSheet, "newTableView");
    if (!look.orientation) return nullptr;

    // A copy of the caller's list options, in which the place, mask, offsets and header spacing
    // are overwritten whatever the caller put there.
    ScrollListOptions list = options.list;
    list.centerX = options.x.value_or(style.core().screen.centerX);
    list.centerY = options.y.value_or(style.core().screen.centerY);
    list.scrollMaskFile = look.mask;
    // Either side can turn focus off, and neither can turn it back on.
    list.disableFocus = list.disableFocus || look.disableFocus;
    list.xOffset = look.xOffset;
    list.yOffset = look.yOffset;
    list.headerPreviousOffSet = look.headerPreviousOffSet;
    list.headerNextOffSet = look.headerNextOffSet;
    if (!list.leftBorder) list.leftBorder = look.leftBorder;
    if (!list.rightBorder) list.rightBorder = look.rightBorder;
    if (!list.topBorder) list.topBorder = look.topBorder;
    if (!list.bottomBorder) list.bottomBorder = look.bottomBorder;

    const auto built = std::make_shared<BVScrollList>(style.core(), *look.orientation, std::move(list));
    if (engine::Mask* mask = built->mask()) {
        // Each coordinate falls back separately: a style with maskX alone leaves y where the list
        // put it.
        mask->position = {look.maskX.value_or(mask->position.x), look.maskY.value_or(mask->position.y)};
    }
    return built;
}

}  // namespace bvkit
