/*
 * Draws a button from two images, one for each look, with an optional label that may be embossed
 * by a highlight and a shadow. Touches enter through `handleTouch`, which follows one touch from
 * press to end, lets `setPressed` choose the look, and passes presses and releases to the caller
 * through `report`. The pressed and selected states share the same two images, so both go through
 * `setPressed`.
 */
#include "bvkit/BVStyle/LegacyButton.hpp"

#include <utility>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/render/Display.hpp"
#include "engine/scene/Image.hpp"
#include "engine/scene/Stage.hpp"

namespace bvkit {
namespace {

constexpr double kFaint = 20.0 / 255;
constexpr double kShadowAlpha = 128.0 / 255;
constexpr double kHighlightAlpha = 140.0 / 255;
constexpr double kHighlightShift = 1.5;
constexpr double kShadowShift = -1;

bool isBright(const Color& color) {
    // The plain mean of the channels: yellow (1, 1, 0) gives 0.67 and counts as bright, pure blue
    // gives 0.33 and does not.
    return (color.r + color.g + color.b) / 3 > 127.0 / 255;
}

}  // namespace

Color legacyShadowFor(const Color& textColor) {
    // Bright text gets the strong shadow and dark text the faint one; the highlight in `setText`
    // goes the other way.
    return engine::kBlack.withAlpha(isBright(textColor) ? kShadowAlpha : kFaint);
}

LegacyButton::LegacyButton(BVCore& core, LegacyButtonOptions options)
    : core_(core),
      options_(std::move(options)),
      default_(addImage(options_.defaultSrc, options_.defaultSize)),
      over_(addImage(options_.overSrc, options_.overSize)) {
    setAnchorChildren(true);
    setPosition(options_.position);
    over_->setVisible(false);
    if (options_.overAlpha) over_->setAlpha(*options_.overAlpha);
    if (options_.overScale) over_->setScale(*options_.overScale);
    if (options_.text) setText(*options_.text);
    onTouch.add([this](const TouchEvent& event) { return handleTouch(event); });
}

void LegacyButton::setText(const std::string& text) {
    for (Ref<engine::Text>* old : {&highlight_, &shadow_, &text_}) {
        engine::removeAndReset(*old);
    }
    const Color& color = options_.textColor;
    if (options_.emboss) {
        highlight_ =
            addText(text, engine::kWhite.withAlpha(isBright(color) ? kFaint : kHighlightAlpha), kHighlightShift);
        shadow_ = addText(text, legacyShadowFor(color), kShadowShift);
    }
    // Added after the highlight and the shadow, which are offset copies of the same text.
    text_ = addText(text, color, 0);
}

void LegacyButton::setPressed(bool pressed) {
    // Selection swaps the looks: a selected button shows the over image while up and the default
    // image while pressed.
    const bool showsOver = pressed != selected_;
    default_->setVisible(!showsOver);
    over_->setVisible(showsOver);
    for (const Ref<engine::Text>& label : {highlight_, shadow_, text_}) {
        if (!label) continue;
        label->setScale(textScale() * (showsOver ? options_.overScale.value_or(1) : 1));
        // Labels take their alpha from the image now showing, so `overAlpha` fades them along with
        // it.
        label->setAlpha((showsOver ? over_ : default_)->alpha());
    }
}

void LegacyButton::setSelected(bool selected) {
    // Must be set before `setPressed`, which reads it to choose the image.
    selected_ = selected;
    setPressed(false);
}

Ref<engine::Node> LegacyButton::addImage(const LegacyImage& source, std::optional<Size> size) {
    // A ready-made node is used as it comes, and `size` applies only to an image loaded from a
    // file.
    if (const auto* node = std::get_if<Ref<engine::Node>>(&source)) {
        engine::require(*node != nullptr, "ERROR : BVUI : a button needs both defaultSrc and overSrc");
        return insert(*node);
    }
    const auto image = add<engine::Image>(core_.runtime.assets().image(std::get<std::string>(source)));
    if (size) image->setSize(*size);
    return image;
}

Ref<engine::Text> LegacyButton::addText(const std::string& text, const Color& color, double shift) {
    const auto label =
        add<engine::Text>(core_.runtime.assets(), engine::TextOptions{.text = text,
                                                                      .position = options_.offset + Point{shift, shift},
                                                                      .font = options_.font,
                                                                      .fontSize = options_.size / textScale(),
                                                                      .color = color});
    label->setScale(textScale());
    return label;
}

double LegacyButton::textScale() const {
    const engine::Display& display = core_.runtime.display();
    return display.contentScaleX() < 1 || display.contentScaleY() < 1 ? 0.5 : 1;
}

bool LegacyButton::handleTouch(const TouchEvent& event) {
    // The end of a press that it holds is heeded even when inactive, or the button would stay down.
    const bool holdsTouch = touch_ == event.id;
    if (event.phase == TouchPhase::Began && active_) {
        setPressed(true);
        touch_ = event.id;
        // The focus is taken for this touch id, and given back when the touch ends. A button that
        // is not on a stage skips both.
        if (engine::Stage* root = stage()) root->setFocus(*this, event.id);
        return report(LegacyButtonEvent::Phase::Press, event);
    }
    if (!holdsTouch) return false;
    // A button made inactive during a press counts as left, so it comes up and reports no release.
    const bool isWithin = active_ && contentBounds().contains(event.position);
    // Sliding off the button lifts it and sliding back presses it again, while the touch stays
    // held.
    setPressed(isWithin && !event.isOver());
    if (!event.isOver()) return false;
    // The touch and the focus are let go before the release is reported, so the callback finds the
    // button free.
    touch_.reset();
    if (engine::Stage* root = stage()) root->releaseFocus(*this);
    // Only a touch that ends normally inside the button is a release; otherwise the result is
    // false and no callback runs.
    return isWithin && event.phase == TouchPhase::Ended && report(LegacyButtonEvent::Phase::Release, event);
}

bool LegacyButton::report(LegacyButtonEvent::Phase phase, const TouchEvent& event) {
    // `onEvent` replaces both `onPress` and `onRelease`. Its position counts from the box's
    // minimum corner: a touch at (130, 60) on a box starting at (100, 50) gives (30, 10).
    if (options_.onEvent) {
        const Bounds box = contentBounds();
        return options_.onEvent({options_.id, active_, this, phase, event.position - Point{box.xMin, box.yMin}});
    }
    const TouchListener& callback = phase == LegacyButtonEvent::Phase::Press ? options_.onPress : options_.onRelease;
    // An unset callback is not called and counts as false.
    return callback && callback(event);
}

}  // namespace bvkit
