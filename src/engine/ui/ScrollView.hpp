/// A window onto larger content that the player drags: it glides on when the finger lifts and springs back at its ends.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/Color.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/scene/Container.hpp"

namespace engine {

class Runtime;

struct ScrollViewOptions {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    // The least extent of the content; it grows with what the content holds.
    std::optional<double> scrollWidth;
    std::optional<double> scrollHeight;
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    bool isBounceEnabled = true;
    bool hideScrollBar = false;
    bool hideBackground = false;
    Color backgroundColor = kWhite;
    /// A picture among the resources, centred on the view, that shapes it.
    std::string maskFile;
};

/// Its position is its centre.
class ScrollView : public Container {
public:
    ScrollView(Runtime& runtime, const ScrollViewOptions& options);

    /// What scrolls. Unscrolled, its origin is the view's top left corner.
    Group& content() { return *content_; }
    /// 0 at the start, negative further on.
    Point getContentPosition() const { return content_->position(); }

    /// Goes on with a touch that began on something inside; a widget's press ends.
    void takeFocus(const TouchEvent& event);

private:
    /// The motion along one axis.
    struct Axis {
        double Point::*coordinate;
        bool enabled = true;
        /// The content's position at the far end; never above 0.
        double limit = 0;
        /// In units a step.
        double velocity = 0;
    };

    struct Drag {
        TouchId touch;
        /// From the finger to the content.
        Point grip;
    };

    bool onDrag(const TouchEvent& event);
    void beginDrag(const TouchEvent& event);
    void follow(Point finger);
    void step();
    double glide(Axis& axis, double position) const;
    void measure();
    void placeScrollBar();

    Runtime& runtime_;
    ScrollViewOptions options_;
    Ref<Group> content_;
    Ref<Node> scrollBar_;
    std::array<Axis, 2> axes_;
    std::optional<Drag> drag_;
    Point lastPosition_;
    /// Held only while something moves.
    Subscription frames_;
};

}  // namespace engine
