/*
 * Draws two scroll bars for a map view and keeps their sliders in step with the map. Mirroring
 * sizes and places the sliders and stores the view's share of the map; dragging divides by that
 * share to ask the owner for a map move. So the sliders follow a drag only when the owner mirrors
 * the moved map again. Fading acts on the whole group through one timer and one named transition.
 */
#include "bvkit/BVGameKit/MapScrollBars.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/scene/Image.hpp"

namespace bvkit {
namespace {

constexpr Milliseconds kFadeDelay = 500ms;
constexpr Milliseconds kFadeOutTime = 500ms;
constexpr Milliseconds kFadeInTime = 150ms;
constexpr std::string_view kFade = "fade";

}  // namespace

// Members are initialised in the order of their declaration: the sliders read the positions of the
// bars, and the touch sources need the sliders. Reordering the fields would break this.
MapScrollBars::MapScrollBars(BVCore& core, const Bounds& view, const MapBarOptions& options,
                             std::function<void(Point)> moveMap)
    : TimerControls(core.runtime.timers()),
      TransitionControls(core.runtime.tweens()),
      core_(core),
      view_(view),
      options_(options),
      moveMap_(std::move(moveMap)),
      bottomBar_(addBottomBar()),
      sideBar_(addSideBar()),
      bottomSlider_(addRounded(bottomBar_->position(), {options.width, options.width})),
      sideSlider_(addRounded(sideBar_->position(), {options.width, options.width})),
      bottomTouches_(core.runtime.stage(), *bottomSlider_),
      sideTouches_(core.runtime.stage(), *sideSlider_) {
    // A default bar is hidden, yet still serves as the track whose position and length place the
    // slider.
    bottomBar_->setVisible(options.bottomBarBG.has_value());
    sideBar_->setVisible(options.sideBarBG.has_value());
    if (!options.customArrow) return;
    bottomArrow_ = addPicture(*options.customArrow, {});
    bottomArrow_->setRotation(90);
    sideArrow_ = addPicture(*options.customArrow, {});
}

Ref<engine::Node> MapScrollBars::addPicture(const MapBarOptions::Picture& picture, Point position) {
    const auto image = add<engine::Image>(core_.runtime.assets().image(picture.file));
    image->setSize({picture.width, picture.height});
    image->setPosition(position + Point{picture.xOffset, picture.yOffset});
    return image;
}

Ref<engine::Rect> MapScrollBars::addRounded(Point position, Size size) {
    const auto [red, green, blue] = options_.customSliderRGB;
    // Channels go from 0 to 255 down to 0 to 1, so 75 becomes about 0.29.
    return add<engine::Rect>(position, size, Color{red / 255, green / 255, blue / 255}, options_.width / 2);
}

Ref<engine::Node> MapScrollBars::addBottomBar() {
    if (const auto& bar = options_.bottomBarBG) {
        // Positions are centres: half the picture's width past the left edge of the view lines up
        // both left ends.
        return addPicture(*bar, {view_.xMin + bar->width / 2, view_.yMax + bar->height});
    }
    return addRounded({view_.center().x, view_.yMax + options_.width + options_.yOffset},
                      {view_.width(), options_.width});
}

Ref<engine::Node> MapScrollBars::addSideBar() {
    if (const auto& bar = options_.sideBarBG) {
        return addPicture(*bar, {view_.xMax + bar->width, view_.yMin + bar->height / 2});
    }
    return addRounded({view_.xMax + options_.width + options_.xOffset, view_.center().y},
                      {options_.width, view_.height()});
}

// With a map from 0 to 1000, a view from 0 to 250 and a bar 200 long, the share is 0.25 and the
// slider 50 long. The centres differ by -375, which puts the slider at -75 from the middle of the
// bar, flush with its left end. The map's width and height must not be zero.
void MapScrollBars::mirror(const Bounds& map) {
    const Point offCenter = view_.center() - map.center();
    proportions_ = {view_.width() / map.width(), view_.height() / map.height()};
    bottomSlider_->setWidth(proportions_.x * bottomBar_->width());
    bottomSlider_->setX(bottomBar_->x() + offCenter.x / map.width() * bottomBar_->width());
    sideSlider_->setHeight(proportions_.y * sideBar_->height());
    sideSlider_->setY(sideBar_->y() + offCenter.y / map.height() * sideBar_->height());
    // Both arrows are made together or not at all, so one test covers the two.
    if (!bottomArrow_) return;
    bottomArrow_->setPosition(bottomSlider_->position());
    sideArrow_->setPosition(sideSlider_->position());
}

void MapScrollBars::resetFade() {
    if (!options_.fade) return;
    // The fade-in runs only when the bars are faded out; further calls just start the delay again.
    if (!std::exchange(fadedIn_, true)) transitionTo(*this, {.alpha = 1, .time = kFadeInTime}, kFade);
    startTimer(kFade, kFadeDelay, [this] {
        // Cleared as the fade-out begins, so a call during it brings the bars back.
        fadedIn_ = false;
        transitionTo(*this, {.alpha = 0, .time = kFadeOutTime}, kFade);
    });
}

void MapScrollBars::hideBars() {
    for (const auto& part : std::array<Ref<engine::Node>, 4>{bottomBar_, sideBar_, bottomSlider_, sideSlider_})
        part->setVisible(false);
}

void MapScrollBars::showBars() {
    bottomSlider_->setVisible(true);
    sideSlider_->setVisible(true);
}

void MapScrollBars::setControl(bool enabled) {
    if (enabled) {
        bottomTouches_.listen([this](const TouchEvent& event) { return drag(bottomTouches_, {1, 0}, event); });
        sideTouches_.listen([this](const TouchEvent& event) { return drag(sideTouches_, {0, 1}, event); });
    } else {
        bottomTouches_.stopListening();
        sideTouches_.stopListening();
        // Otherwise the next drag could be measured from a point of this one.
        lastDragPoint_.reset();
    }
}

// Serves both sliders; the axis holds a 1 for the direction that counts and a 0 that cancels the
// other. The share has to be set by mirror before a drag.
bool MapScrollBars::drag(TouchSource& slider, Point axis, const TouchEvent& event) {
    if (event.isOver()) {
        lastDragPoint_.reset();
        slider.releaseFocus();
        return true;
    }
    slider.focusAllTouches();
    // The first event of a drag only leaves its point here, since there is nothing yet to measure
    // from.
    const auto last = std::exchange(lastDragPoint_, event.position);
    if (last && event.phase == TouchPhase::Moved) {
        const Point back = *last - event.position;
        // The map moves against the slider, and further: at a share of 0.25, a drag of 10 to the
        // right asks for -40.
        moveMap_({axis.x * back.x / proportions_.x, axis.y * back.y / proportions_.y});
    }
    return true;
}

}  // namespace bvkit
