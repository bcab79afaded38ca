/// The bars of a map scroll, below and beside its view. Their sliders mirror the part in view and can be dragged.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "bvkit/BVCore/BVTimer.hpp"
#include "bvkit/BVCore/BVTransition.hpp"
#include "bvkit/BVGameKit/TouchSource.hpp"
#include "engine/scene/Shapes.hpp"

namespace bvkit {

class BVCore;

struct MapBarOptions {
    struct Picture {
        std::string file;
        double width = 0, height = 0;
        /// Of a bar; an arrow has none.
        double xOffset = 0, yOffset = 0;
    };

    /// The thickness of bars and sliders.
    double width = 10;
    /// Between the view and the default bars.
    double xOffset = 0, yOffset = 0;
    /// From 0 to 255.
    std::array<double, 3> customSliderRGB{75, 75, 75};
    /// The bars fade out while the map rests.
    bool fade = false;
    /// Centred on each slider.
    std::optional<Picture> customArrow;
    /// In place of the default bars, which are hidden.
    std::optional<Picture> bottomBarBG, sideBarBG;

    static MapBarOptions defaultBarParams() { return {.width = 5, .customSliderRGB{175, 175, 175}, .fade = true}; }
};

class MapScrollBars final : public engine::Group, private TimerControls, private TransitionControls {
public:
    /// `moveMap` is asked for the moves that drags of the sliders make.
    MapScrollBars(BVCore& core, const Bounds& view, const MapBarOptions& options, std::function<void(Point)> moveMap);

    /// Sizes and places the sliders for a map with these bounds.
    void mirror(const Bounds& map);
    /// Shows fading bars again, for a while.
    void resetFade();
    /// The share of the map's width and height that the view spans.
    Point proportions() const { return proportions_; }

    /// Bars and sliders; the arrows stay.
    void hideBars();
    /// The sliders alone.
    void showBars();
    bool barsVisible() const { return sideSlider_->isVisible(); }

    void setControl(bool enabled);
    bool hasControl() const { return sideTouches_.isListening(); }

    engine::Rect& bottomSlider() const { return *bottomSlider_; }
    engine::Rect& sideSlider() const { return *sideSlider_; }

private:
    Ref<engine::Node> addPicture(const MapBarOptions::Picture& picture, Point position);
    Ref<engine::Rect> addRounded(Point position, Size size);
    Ref<engine::Node> addBottomBar();
    Ref<engine::Node> addSideBar();
    bool drag(TouchSource& slider, Point axis, const TouchEvent& event);

    BVCore& core_;
    Bounds view_;
    MapBarOptions options_;
    std::function<void(Point)> moveMap_;
    Ref<engine::Node> bottomBar_;
    Ref<engine::Node> sideBar_;
    Ref<engine::Rect> bottomSlider_;
    Ref<engine::Rect> sideSlider_;
    Ref<engine::Node> bottomArrow_;
    Ref<engine::Node> sideArrow_;
    TouchSource bottomTouches_;
    TouchSource sideTouches_;
    Point proportions_;
    std::optional<Point> lastDragPoint_;
    bool fadedIn_ = false;
};

}  // namespace bvkit
