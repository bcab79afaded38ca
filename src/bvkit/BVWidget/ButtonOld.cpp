/*
 * Builds a button from three stacked groups: the released look, the pressed look and an overlay
 * above both. A touch swaps the visibility of the first two, while the overlay is left alone and
 * so holds whatever both looks share. The constructor fills the groups first and then derives the
 * size and the callbacks in config from them.
 */
#include "bvkit/BVWidget/ButtonOld.hpp"

#include "bvkit/BVContents/Presentation.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"

namespace bvkit {
namespace {

void addImage(engine::Group& look, const BVStyle& builders, const ButtonOldStyle& style, std::string_view name) {
    const auto image = builders.newImage({style.imageSheet, name, style.width, style.height});
    if (!image) return;
    // A frame comes at its own size, whatever was asked for.
    look.insert(image)->setSize({style.width.value_or(image->width()), style.height.value_or(image->height())});
}

// Content without a group is simply skipped, so both kinds can be passed in unchecked.
void addExtraContent(engine::Group& look, const ButtonOldConfig::ExtraContent& content) {
    if (content.group) look.insert(content.group)->setPosition(content.offset);
}

}  // namespace

ButtonBaseOld::ButtonBaseOld(const BVStyle& builders, const ButtonOldConfig& options) {
    addImage(*released_, builders, options.style, options.style.defaultImage);
    addImage(*pressed_, builders, options.style, options.style.overImage);
    // Once the pressed look has content of its own, the normal content must vanish on a press, so
    // it goes into the released group and not into the overlay.
    addExtraContent(options.overExtraContent.group ? *released_ : *overlay_, options.extraContent);
    addExtraContent(*pressed_, options.overExtraContent);
    addLabels(builders, options);
    pressed_->setVisible(false);
    // Only the pressed group is measured, so a label or content in the overlay does not widen the
    // default touch area. A custom press effect replaces the swap, and the pressed group then
    // stays hidden unless that effect shows it.
    config = {
        .size = {options.width.value_or(pressed_->contentWidth()), options.height.value_or(pressed_->contentHeight())},
        .graphics = {.pressed = options.pressEffect ? options.pressEffect : swapTo(true),
                     .released = options.releaseEffect ? options.releaseEffect : swapTo(false)},
        .action = pushActions(options.onPress, options.onRelease, options.onEvent)};
}

void ButtonBaseOld::addLabels(const BVStyle& builders, const ButtonOldConfig& options) {
    const ButtonOldStyle& style = options.style;
    const auto addLabel = [&](Group& look, const engine::Color& color) {
        labels_.push_back(look.insert(builders.newText({.style = TextStyle{style.font, style.fontSize, color},
                                                        .label = options.label,
                                                        .x = style.labelOffset.x,
                                                        .y = style.labelOffset.y,
                                                        .width = style.labelWidth,
                                                        .align = style.labelAlign})));
    };
    // The same rule as for extra content: without a pressed colour one label in the overlay serves
    // both looks, with one each look gets its own label.
    addLabel(style.overLabelColor ? *released_ : *overlay_, style.labelColor);
    if (style.overLabelColor) addLabel(*pressed_, *style.overLabelColor);
}

void ButtonBaseOld::setLabel(const std::string& text) {
    // There may be two labels, and both must change or the text would jump back on a press.
    for (const auto& label : labels_) {
        label->setText(text);
    }
}

TouchCallback ButtonBaseOld::swapTo(bool pressed) {
    return [this, pressed](Group&, const engine::TouchEvent&) {
        released_->setVisible(!pressed);
        pressed_->setVisible(pressed);
    };
}

ButtonOld::ButtonOld(const Presentation& ui, const ButtonOldConfig& options)
    : WithTouchCore(ui.backKey, ui.style, options) {}

}  // namespace bvkit
