/// The push button: a face, a label and optional extra content, each with a look at rest and one while pressed.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "bvkit/WidgetButton/ButtonEvent.hpp"
#include "bvkit/WidgetButton/ButtonStyle.hpp"
#include "engine/scene/Text.hpp"
#include "engine/ui/Widget.hpp"

namespace bvkit {

class ButtonFace;

/// Nodes of the caller that become part of the button: they take its touches and widen its bounds.
struct ExtraContent {
    /// Placed from the centre of the face.
    struct Layer {
        Ref<engine::Node> group;
        double xOffset = 0;
        double yOffset = 0;
    };

    Layer rest;
    /// Shown instead while pressed, if it has a group.
    Layer over;
    /// The place among the button's children, 1 being the bottom; on top when absent.
    std::optional<int> zIndex;
};

/// `onEvent` hears every phase instead of the other three; beside `onPress` or `onRelease`, nothing is called at all.
/// Any of them may remove the button.
struct ButtonCallbacks {
    ButtonCallback onPress;
    ButtonCallback onRelease;
    ButtonCallback onDrag;
    ButtonCallback onEvent;
};

struct WidgetButtonOptions {
    ButtonStyle style;
    std::string id = "button";
    std::string label;
    engine::WidgetPlacement placement;
    ButtonCallbacks callbacks;
    ExtraContent extraContent;
};

/// Its position is the centre of its look at rest. It swallows every touch that reaches it, also while disabled.
class WidgetButton : public engine::Widget {
public:
    /// Throws when the style is incomplete, or names art that is missing.
    WidgetButton(engine::Assets& assets, const WidgetButtonOptions& options);
    ~WidgetButton() override;

    const std::string& getLabel() const { return label_->text(); }
    void setLabel(std::string text);
    engine::Text& label() const { return *label_; }

    /// Tints the face, or the label of a button without one.
    void setFillColor(const Color& color);
    /// For shapes.
    void setStrokeColor(const Color& color);

    bool isEnabled() const { return enabled_; }
    /// Changes nothing visible and ends no press.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void setCallbacks(ButtonCallbacks callbacks) { callbacks_ = std::move(callbacks); }

    PressState pressState() const { return state_; }
    void setPressState(PressState state);
    void loseFocus() override;

private:
    void placeLabel();
    void addExtraContent(const ExtraContent& extra);

    void handle(const TouchEvent& touch);
    void followPress(const ButtonEvent& event);
    void callUnlessOnEvent(const ButtonCallback& callback, const ButtonEvent& event) const;

    std::unique_ptr<ButtonFace> face_;
    Ref<engine::Text> label_;
    ByPressState<Color> labelColor_;
    ByPressState<LabelScale> labelScale_;
    Align labelAlign_;
    Point labelOffset_;
    Ref<Node> restContent_;
    Ref<Node> overContent_;
    ButtonCallbacks callbacks_;
    PressState state_ = PressState::Default;
    bool enabled_;
};

}  // namespace bvkit
