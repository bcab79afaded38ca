/// What all widgets share: an identifier, a place that goes by their resting look, and the focus of one touch.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Group.hpp"

namespace engine {

/// `x` and `y`, when both are given, are the centre; otherwise `left` and `top` are the corner.
struct WidgetPlacement {
    double left = 0;
    double top = 0;
    std::optional<double> x;
    std::optional<double> y;
};

/// Its origin is the top left corner of its resting look, and its anchor is a share of that look's size: children that
/// reach beyond it, or a pressed look of another size, never move the widget.
class Widget : public Group {
public:
    const std::string& id() const { return id_; }

    /// Gives up the touch that it holds, without any callback. A container that takes the touch over calls this.
    virtual void loseFocus();
    bool hasFocus() const { return touch_.has_value(); }

protected:
    explicit Widget(std::string id) : id_(std::move(id)) {}

    void place(Size restingSize, const WidgetPlacement& placement);
    Size restingSize() const { return restingSize_; }
    Point pivot() const override;

    /// Sends the rest of that touch to this widget, wherever the finger goes. Does nothing off the stage.
    void holdTouch(TouchId touch);
    bool holdsTouch(TouchId touch) const { return touch_ == touch; }

private:
    std::string id_;
    Size restingSize_;
    std::optional<TouchId> touch_;
};

/// Whether the touch lies in the node's box on the screen; the edges count as inside.
bool isWithinBounds(const Node& node, const TouchEvent& event);

}  // namespace engine
