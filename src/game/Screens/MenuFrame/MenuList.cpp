/*
 * Wraps a vertical scroll list in a container centred on the given area, and turns row builders
 * into its pages. A signal that names this list stops it; other lists ignore that signal.
 */
#include "game/Screens/MenuFrame/MenuList.hpp"

#include "bvkit/BVWidget/ScrollPages/ScrollPages.hpp"

namespace game {

MenuList::MenuList(bvkit::BVCore& core, const Bounds& area, const MenuListPlan& plan)
    : Container(area.size()),
      BVGameObject(core),
      plan_(plan),
      pages_(adopt(add<bvkit::ScrollList>(core, bvkit::verticalList(area.size())))) {
    setPosition(area.center());
    // The container's origin is its centre, so the pages start half a size up and left: (-150,
    // -200) for an area of 300 by 400.
    pages_->setPosition({-area.width() / 2, -area.height() / 2});
}

void MenuList::onStart() {
    listen(plan_.stopRows, [this](const MenuList* list) {
        if (list == this) gameObject_stop();
    });
}

int MenuList::rowCount() const {
    return static_cast<int>(pages_->model().builders().size());
}

void MenuList::addRow(RowBuilder build) {
    // Orders count up from 1, which keeps the rows in the order of the calls.
    pages_->model().insertBuilder(
        {.order = rowCount() + 1.0,
         .scrollSize = {width(), plan_.rowHeight},
         .build = [build = std::move(build)](const bvkit::PageBuilder& page) { return build(page.scrollSize); }});
    // Before the start the builder is only stored.
    if (!isAlive()) return;
    pages_->model().loadVisiblePages();
    pages_->controller().transitionAllPagesToTargetPosition({.transitionTime = 400ms, .delayStep = 50ms});
}

void MenuList::scrollToLastRow() {
    startTimer(200ms, [this] {
        // There must be a row by the time the timer fires, because the last line is read
        // unconditionally.
        pages_->controller().moveToPosition({.pos = -pages_->model().lines().back().scrollCoord, .time = 1000ms});
    });
}

}  // namespace game
