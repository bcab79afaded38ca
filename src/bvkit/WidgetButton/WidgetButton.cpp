/*
 * Assembles a button from a face, a label and optional extra content, and turns touches into press
 * states and callbacks. An enabled button passes each touch to `handle`, which notes whether the
 * touch lies inside and belongs to a press begun here. `followPress` then updates the look and
 * calls the callbacks for single steps, and `onEvent` is served last. `setPressState` is the one
 * place where face, label and extra content change together, so they cannot drift apart.
 */
#include "bvkit/WidgetButton/WidgetButton.hpp"

#include <algorithm>

#include "bvkit/BVText/ShadowText.hpp"
#include "bvkit/WidgetButton/ButtonFace.hpp"

namespace bvkit {
namespace {

Ref<engine::Text> makeLabel(engine::Assets& assets, const WidgetButtonOptions& options) {
    const ButtonStyle& style = options.style;
    const engine::TextOptions text{.text = options.label,
                                   .width = style.labelWidth.value_or(0),
                                   .height = style.labelHeight.value_or(0),
                                   .font = std::string(style.font),
                                   .fontSize = style.fontSize,
                                   .align = style.labelAlign.value_or(Align::Center)};
    if (!style.emboss) return std::make_shared<engine::Text>(assets, text);

    // Dark above and light below, as if pressed into the button.
    const ShadowOptions edges{.shadowOffset = {{0, -0.5}, {0, 1}}, .color = Color::gray(0, 0.5)};
    const auto embossed = std::make_shared<ShadowText>(assets, text, edges);
    // The options give both shadows one colour, so the lower one is made light afterwards.
    embossed->textShadows().back()->setFillColor(Color::gray(1, 0.6));
    return embossed;
}

}  // namespace

WidgetButton::WidgetButton(engine::Assets& assets, const WidgetButtonOptions& options)
    : Widget(options.id),
      face_(ButtonFace::make(*this, assets, options.style)),
      label_(insert(makeLabel(assets, options))),
      labelColor_(options.style.labelColor),
      labelScale_(options.style.labelScale),
      labelAlign_(options.style.labelAlign.value_or(Align::Center)),
      labelOffset_{options.style.labelXOffset, options.style.labelYOffset},
      callbacks_(options.callbacks),
      enabled_(options.style.isEnabled) {
    place(face_ ? face_->size() : label_->size(), options.placement);
    addExtraContent(options.extraContent);
    // This comes after the extra content is added, so that its pressed layer starts hidden. It
    // also lays out the face for the first time.
    setPressState(PressState::Default);
    placeLabel();
    onTouch.add([this](const TouchEvent& touch) {
        // A disabled button ignores the touch but still returns true, the same answer as an
        // enabled one.
        if (enabled_) handle(touch);
        return true;
    });
}

// Defined here because destroying the owned face needs the complete `ButtonFace` type.
WidgetButton::~WidgetButton() = default;

// A new text has a new width, on which left and right alignment depend.
void WidgetButton::setLabel(std::string text) {
    label_->setText(std::move(text));
    placeLabel();
}

void WidgetButton::placeLabel() {
    Point center{restingSize().width / 2, restingSize().height / 2};
    if (face_) {
        const Bounds area = face_->labelArea();
        // The rest scale is used whatever the state, so a press does not shift the label. In an
        // area from 10 to 90, a label 40 wide is centred at 30 when set left and at 70 when set
        // right.
        const double halfWidth = label_->width() * labelScale_.rest.xScale / 2;
        if (labelAlign_ == Align::Left) center.x = area.xMin + halfWidth;
        if (labelAlign_ == Align::Right) center.x = area.xMax - halfWidth;
        center = Point{center.x, area.center().y} + labelOffset_;
    }
    label_->setPosition(center);
}

// A pressed layer counts only together with a resting one, so `overContent_` is never set without
// `restContent_`, and `setPressState` relies on that. Offsets are measured from the button's
// centre.
void WidgetButton::addExtraContent(const ExtraContent& extra) {
    if (!extra.rest.group) return;
    const auto holder = std::make_shared<Group>();
    holder->setPosition({restingSize().width / 2, restingSize().height / 2});
    for (const ExtraContent::Layer& layer : {extra.over, extra.rest}) {
        if (layer.group) holder->insert(layer.group)->setPosition({layer.xOffset, layer.yOffset});
    }
    restContent_ = extra.rest.group;
    overContent_ = extra.over.group;
    // `zIndex` counts from 1 and is clamped before it becomes an index from 0: with two children,
    // 1 inserts at 0 and 5 inserts at 2, the end.
    insertAt(extra.zIndex ? std::clamp<std::size_t>(*extra.zIndex, 1, numChildren() + 1) - 1 : numChildren(), holder);
}

void WidgetButton::setFillColor(const Color& color) {
    face_ ? face_->setFillColor(color) : label_->setFillColor(color);
}

void WidgetButton::setStrokeColor(const Color& color) {
    if (face_) face_->setStrokeColor(color);
}

void WidgetButton::setPressState(PressState state) {
    state_ = state;
    if (face_) face_->show(state);
    label_->setFillColor(labelColor_.at(state));
    label_->setXScale(labelScale_.at(state).xScale);
    label_->setYScale(labelScale_.at(state).yScale);
    if (!overContent_) return;
    restContent_->setVisible(state == PressState::Default);
    overContent_->setVisible(state == PressState::Over);
}

void WidgetButton::loseFocus() {
    setPressState(PressState::Default);
    Widget::loseFocus();
}

void WidgetButton::handle(const TouchEvent& touch) {
    // Holds the button alive until the end, since a callback may drop the last other reference to
    // it.
    const auto self = weak_from_this().lock();
    const Node* area = face_ ? face_->touchArea() : nullptr;
    // `heldPress` is settled before `followPress` runs, which takes hold of the touch at the start
    // and lets it go at the end. A beginning touch is not held yet, so it is counted by its phase.
    ButtonEvent event{touch, this, isWithinBounds(area ? *area : *this, touch),
                      touch.phase == TouchPhase::Began || holdsTouch(touch.id)};
    event.target = this;
    if (event.heldPress) followPress(event);

    if (callbacks_.onPress || callbacks_.onRelease) return;
    // A release outside reaches `onEvent` as a cancelled touch. The change comes after
    // `followPress`, which works with the original phase.
    if (event.phase == TouchPhase::Ended && !event.withinBounds) event.phase = TouchPhase::Cancelled;
    engine::call(callbacks_.onEvent, event);
}

void WidgetButton::followPress(const ButtonEvent& event) {
    if (event.phase == TouchPhase::Began) {
        setPressState(PressState::Over);
        callUnlessOnEvent(callbacks_.onPress, event);
        holdTouch(event.id);
    } else if (event.phase == TouchPhase::Moved) {
        // Sliding off the button shows it at rest without ending the press, and sliding back on
        // shows it pressed again.
        if (!event.withinBounds) setPressState(PressState::Default);
        if (event.withinBounds && state_ != PressState::Over) setPressState(PressState::Over);
        callUnlessOnEvent(callbacks_.onDrag, event);
    } else {
        // The press ends even when the callback throws.
        const Subscription endOfPress([this] { loseFocus(); });
        // Any phase but `Began` and `Moved` arrives here, so `onRelease` can also hear of a
        // cancelled touch inside the button; `isClick` tells the two apart.
        if (event.withinBounds) callUnlessOnEvent(callbacks_.onRelease, event);
    }
}

void WidgetButton::callUnlessOnEvent(const ButtonCallback& callback, const ButtonEvent& event) const {
    if (!callbacks_.onEvent) engine::call(callback, event);
}

}  // namespace bvkit
