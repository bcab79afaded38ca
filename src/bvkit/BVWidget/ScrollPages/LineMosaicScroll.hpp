/// Free scrolling: the list follows the finger, glides on when it lifts, and stops dead at its ends.
#pragma once

#include "bvkit/BVWidget/ScrollPages/ScrollController.hpp"

namespace bvkit {

class LineMosaicScroll final : public ScrollController {
public:
    struct Config {
        /// The window's length.
        double scrollSize = 0;
        /// The scroll position at the first start.
        std::optional<double> startPosition;
        /// In each frame that moves the list, or tries to.
        std::function<void(LineMosaicScroll&, ScrollProgress)> onEnterFrame;
    };

    LineMosaicScroll(BVCore& core, engine::Group& scrollPages, LineMosaic& model, Config config);

    /// Jumps there, even beyond an end, and stands still.
    void setScrollPosition(double position);
    /// Cancels a move that is running.
    using ScrollController::moveToPosition;
    void enterFrame() override;

private:
    void onStart() override;
    void onDragBegan() override { setScrollPosition(getScrollPosition()); }
    std::optional<double> nextTarget();

    Config config_;
    /// In units a frame.
    double vel_ = 0;
    double oldPos_ = 0;
};

}  // namespace bvkit
