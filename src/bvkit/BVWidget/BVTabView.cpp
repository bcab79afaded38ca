/*
 * Builds two areas, one for buttons and one for content, and keeps one content node at a time. A
 * tap on an unselected button leads to `setContentIndex`, which asks the callback for a node,
 * marks the button and swaps the content. The constructor takes the same path for the first tab,
 * so the callbacks in the options can run before the caller has the view.
 */
#include "bvkit/BVWidget/BVTabView.hpp"

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"

namespace bvkit {
namespace {

void anchorAtTopLeft(engine::Node& node) {
    node.setAnchor({0, 0});
    if (engine::Group* group = node.asGroup()) group->setAnchorChildren(true);
}

// Works on its own copy of the params; a style or label given for the tab wins over the one in
// them.
ButtonOptions lookOf(ButtonOptions params, bool selected, const Style<ButtonStyle>& style, const std::string& label) {
    params.state = selected;
    if (style) params.style = style;
    if (!label.empty()) params.label = label;
    return params;
}

}  // namespace

BVTabView::BVTabView(const Presentation& ui, TabViewOptions options)
    : ui_(ui),
      options_(std::move(options)),
      contentView_(addArea(options_.contentViewParams, 1)),
      buttonView_(addArea(options_.buttonViewParams, 2)) {
    const bool horizontal = options_.orientation == TabViewOptions::Orientation::Horizontal;
    Point place;
    for (const TabViewOptions::Tab& tab : options_.buttons) {
        const auto button = buttonView_->insert(newTabButton(tab, static_cast<int>(buttons_.size()) + 1));
        anchorAtTopLeft(*button);
        button->setPosition(place);
        buttons_.push_back(button);
        // Buttons 80 wide with an offset of {10, 0} start at 0, 90 and 180 in a horizontal row.
        place = place + options_.buttonOffset + (horizontal ? Point{button->width(), 0} : Point{0, button->height()});
    }
    setContentIndex(options_.initialContentIndex);
}

Ref<engine::Group> BVTabView::addArea(const TabViewOptions::Area& area, int defaultZIndex) {
    const auto group = std::make_shared<Group>();
    group->setPosition({area.x, area.y});
    // The constructor adds the content area first, at place 0, and the buttons at place 1. A
    // `zIndex` below 1 counts as 1.
    insertAt(std::max(area.zIndex.value_or(defaultZIndex), 1) - 1, group);
    if (area.backgroundImage) anchorAtTopLeft(*group->insert(ui_.style.newImage(*area.backgroundImage)));
    return group;
}

Ref<BVStateButton> BVTabView::newTabButton(const TabViewOptions::Tab& tab, int index) {
    ButtonOptions unselected = lookOf(tab.defaultParams, false, tab.defaultStyle, tab.label);
    // Replaces any `onRelease` from `defaultParams`. The selected look keeps its own, so a tap on
    // the open tab does not build its content anew from here.
    unselected.onRelease = [this, index, sound = tab.sound] {
        if (sound) ui_.audio.playSound(sound);
        setContentIndex(index);
    };
    return ui_.style.newStateButton(
        {.states = {unselected, lookOf(tab.selectedParams, true, tab.selectedStyle, tab.label)},
         .initialState = index == options_.initialContentIndex});
}

void BVTabView::setContentIndex(int index) {
    const auto content = options_.contentCallback ? options_.contentCallback(index) : nullptr;
    // Asked before anything changes, so a refused tab leaves the old content and selection in
    // place.
    if (!content) return;
    deselectAllButtons(index);
    insertTabViewContent(content);
}

void BVTabView::deselectAllButtons(int selectedIndex) {
    // An index that matches no button, such as the default 0, leaves all of them unselected.
    for (int index = 1; index <= std::ssize(buttons_); ++index) {
        if (index == selectedIndex) buttons_[index - 1]->toFront();
        buttons_[index - 1]->setState(index == selectedIndex);
    }
}

void BVTabView::insertTabViewContent(const Ref<Node>& content) {
    removeTabViewContent();
    content_ = contentView_->insert(content);
    if (!options_.ignoreReferencePoint) anchorAtTopLeft(*content);
    content->setPosition({});
    engine::call(options_.onInsert, *this, *content);
}

void BVTabView::removeTabViewContent() {
    // `content_` is null before `onRemove` runs, so a nested call finds nothing to remove a second
    // time. The local reference keeps the node alive until it has left the group.
    const auto content = std::exchange(content_, nullptr);
    if (!content) return;
    engine::call(options_.onRemove, *this, *content);
    content->removeSelf();
}

}  // namespace bvkit
