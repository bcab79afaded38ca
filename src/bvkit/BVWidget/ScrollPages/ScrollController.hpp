/// What the controllers of a list share: the area that takes drags, and animated moves of the content and the pages.
#pragma once

#include <functional>
#include <optional>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "bvkit/BVCore/BVTouchUtil.hpp"
#include "bvkit/BVWidget/ScrollPages/LineMosaic.hpp"

namespace bvkit {

struct ScrollProgress {
    double currentPosition = 0;
    /// The list's length less the window's.
    double totalPosition = 0;
};

struct ScrollMove {
    /// The offset to go to: 0 at the start of the list, negative further on.
    double pos = 0;
    /// When absent, `speed` for each unit of the way, held between `minTime` and `maxTime`.
    std::optional<Milliseconds> time;
    Milliseconds minTime = 200ms;
    Milliseconds maxTime = 800ms;
    Milliseconds speed = 0.5ms;
    Callback onComplete;
    Callback onCancel;
    /// For the easing, say; its time, its target and those two callbacks are replaced.
    engine::TweenParams transitionParams;
};

struct PageTransitions {
    using PageCallback = std::function<void(engine::Node& page)>;

    Milliseconds transitionTime = 500ms;
    /// Between the starts of two pages.
    Milliseconds delayStep = 0ms;
    bool invertedOrder = false;
    LineMosaic::Builders ignoreBuilders;
    PageCallback onStartPageTransition;
    PageCallback onCompletePageTransition;
    /// One `delayStep` after the last page has arrived.
    Callback onComplete;
};

class ScrollController : public BVGameObject {
public:
    /// 0 at the start, growing as the list moves on.
    double getScrollPosition() const { return 0 - model_.offset(); }
    /// The page's centre across the list, and its leading edge along it.
    MosaicPosition getPositionOfBuilderInModel(int index) const;

    /// Moves the built pages that are away from their slots there, one after the other.
    void transitionAllPagesToTargetPosition(const PageTransitions& params);
    /// The others close up; those that come into view slide in from the given coordinates.
    void removePages(const LineMosaic::Builders& pageBuilders, PageTransitions transitionParams,
                     std::optional<double> newPagesX = {}, std::optional<double> newPagesY = {});

    /// For an object in a page: a touch that strays is cancelled for `listener` and goes on as a drag of the list.
    TouchListener newTouchListenerForObjects(TouchListener listener) const;

    bool isAnimatingContent() const { return animatingContent_; }
    virtual void enterFrame() = 0;

protected:
    ScrollController(BVCore& core, engine::Group& scrollPages, LineMosaic& model, double scrollSize);

    void onStart() override;
    void onStop() override;

    virtual void onDragBegan() {}
    /// `distance` is the finger's way along the list; nothing when the touch was cancelled or was no drag.
    virtual void onDragEnded(std::optional<double> /*distance*/) {}

    LineMosaic& model() const { return model_; }
    bool isStarted() const { return started_; }
    bool isDragging() const { return drag_.has_value(); }
    ScrollProgress progress() const { return {getScrollPosition(), model_.totalScrollableSize() - scrollSize_}; }

    void listenToTouches();
    /// Also lets go of a drag in progress.
    void ignoreTouches();
    void setOffset(double offset);
    /// Drops the pages that have left the window and builds those that have entered it.
    void refreshPages();
    void moveToPosition(const ScrollMove& params);

    /// The offset that the finger or an animated move asks for; the next frame applies it.
    std::optional<double> toPos;

private:
    struct Drag {
        engine::TouchId touch;
        double startPos;
        double startTouchPos;
    };

    bool onTouch(const TouchEvent& event);
    void endDrag();

    LineMosaic& model_;
    double scrollSize_;
    Ref<engine::Node> touchArea_;
    Subscription touches_;
    std::optional<Drag> drag_;
    bool started_ = false;
    bool animatingContent_ = false;
};

}  // namespace bvkit
