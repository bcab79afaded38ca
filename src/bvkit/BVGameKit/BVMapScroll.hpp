/// Makes a map that is larger than its view scroll inside it: drag, fling, pinch, scroll bars, and a glide to a point.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bvkit/BVGameKit/MapScrollBars.hpp"

namespace bvkit {

struct MapScrollOptions {
    struct ViewMask {
        std::string maskFile;
        double centerX = 0, centerY = 0;
    };

    /// Limits on the map's own scale; `max` has the last word.
    struct Zoom {
        std::optional<double> max, min;
        /// The whole map can come into view, instead of always covering it.
        bool limitByLargerSide = false;
    };

    /// The view, in content coordinates.
    Bounds borders;
    MapBarOptions customBarParams = MapBarOptions::defaultBarParams();
    /// Clips the map and not the bars.
    std::optional<ViewMask> maskParams;
    Zoom zoomParams;
    /// Lets a drag or a second finger take over a touch that began on one of the map's objects.
    bool useOverlay = false;
};

/// The container that takes the map's place in its parent, which must be neither moved nor scaled. A pinch needs
/// multitouch to be on.
class BVMapScroll final : public engine::Group {
public:
    using FocusCallback = std::function<void(bool cancelled)>;

    /// The map stays where it is on screen, and is anchored at its centre from then on.
    static Ref<BVMapScroll> addMapScrolling(BVCore& core, const Ref<engine::Group>& map,
                                            const MapScrollOptions& options);
    BVMapScroll(BVCore& core, Ref<engine::Group> map, const MapScrollOptions& options);

    /// Moves the map as far as the view's borders allow. Fails only when the map is gone.
    bool moveGroup(Point by);
    /// How far scrolling and the closing of gaps have moved the map.
    Point offset() const { return offset_; }

    void enableMapControl();
    void disableMapControl();
    bool mapControl() const { return hitArea_.isListening(); }
    void resetMapScrollTouches();
    int numTouches() const { return static_cast<int>(touches_.size()); }

    /// Glides a point of the map's own coordinates to the view's centre, with the controls off. A newer glide cancels
    /// it.
    void focusOnPoint(Point point, FocusCallback callback = {});
    void focusOnItem(const engine::Node& item, FocusCallback callback = {});

    /// Multiplies the scale, within its limits, about the view's centre.
    void zoom(double scale);
    void canZoom(bool enabled) { zoomEnabled_ = enabled; }
    /// The factor that would make the map just fit the view.
    double getMaxZoomOut() const;

    MapScrollBars& barGroup() const { return *bars_; }
    void hideBars() { bars_->hideBars(); }
    void showBars() { bars_->showBars(); }
    void enableBarControl() { bars_->setControl(true); }
    void disableBarControl() { bars_->setControl(false); }

private:
    struct Glide {
        Point step;
        Point earlyArrival;
        int stepsLeft;
        bool mapControl;
        bool barControl;
        FocusCallback callback;
        Subscription frames;
    };

    Ref<engine::Node> addTouchRect();
    void addOverlay();
    void shift(Point by);

    bool onMapTouch(const TouchEvent& event);
    TouchEvent* findTouch(engine::TouchId id);
    void press(const TouchEvent& event);
    void drag(const TouchEvent& event);
    void pinch();
    void flingAfter(const TouchEvent& end);
    void stopEveryFling();
    void forgetTouch(engine::TouchId id);
    bool onOverlayTouch(const TouchEvent& event);
    void forgetOverlayTouch(engine::TouchId id);

    void glideOn();
    void endGlide(bool cancelled);

    BVCore& core_;
    Bounds view_;
    MapScrollOptions::Zoom limits_;
    Ref<engine::Group> scrollGroup_;
    TouchSource hitArea_;
    Ref<engine::Group> map_;
    Ref<MapScrollBars> bars_;
    Point offset_;
    bool zoomEnabled_ = true;

    // The fingers that the hit area follows, and those that the overlay has seen come down; oldest first.
    std::vector<TouchEvent> touches_;
    std::vector<TouchEvent> overlayTouches_;
    std::optional<Point> lastDragPoint_;
    std::optional<TouchEvent> dragStart_;
    /// The squared distance between two fingers at the last step of a pinch.
    std::optional<double> referenceSpread_;

    Subscription fling_;
    std::optional<Glide> glide_;
    std::vector<Subscription> events_;
};

}  // namespace bvkit
