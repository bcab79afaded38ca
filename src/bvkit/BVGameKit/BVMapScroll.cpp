/*
 * Puts a map into a group behind a fixed view and moves it there by drags, flings, scroll bars and
 * glides. These all go through `moveGroup`, which cuts a move down to what the borders allow, and
 * on to `shift`, which keeps the offset and the bars in step; `zoom` closes gaps through `shift`
 * as well. `onMapTouch` stores fingers in `touches_`, and the handler of `TouchOverEvent` removes
 * them. The optional overlay passes touches on to the same hit area.
 */
#include "bvkit/BVGameKit/BVMapScroll.hpp"

#include <algorithm>
#include <cmath>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/render/Assets.hpp"
#include "engine/scene/TouchOverEvent.hpp"

namespace bvkit {
namespace {

// A touch that lasts this long or longer, from press to release, starts no fling.
constexpr Milliseconds kLongestFlick = 250ms;
/// On a fling's speed, each frame.
constexpr double kFriction = 0.9;
/// Content units a millisecond.
constexpr double kSlowestFling = 0.25;
constexpr int kGlideFrames = 25;
constexpr double kOverlayMargin = 5;
// Compared with squared distances, so the fingers' real distance has to change by only about 5
// percent.
constexpr double kZoomSensitivity = 1.1;
// One step in multiplies the scale by 1.05, one step out by 2 - 1.05 = 0.95.
constexpr double kZoomSpeed = 1.05;

/// One fling runs at a time, whichever map it belongs to.
struct FlingInterrupted {};

/// How far the map reaches beyond the view along one axis; below 0 it leaves a gap on that side.
struct Overhang {
    double before;
    double after;

    // With a view from 0 to 320 and a map from -100 to 400, `before` is 100 and `after` 80, so a
    // move of 150 becomes 100 and one of -200 becomes -80. Where there is already a gap, a move
    // that would widen it becomes 0; clamping alone would turn it round.
    double allowed(double move) const {
        move = move > 0 ? std::min(move, before) : move < 0 ? std::max(move, -after) : 0;
        return (before < 0 && move > 0) || (after < 0 && move < 0) ? 0 : move;
    }

    /// A map that is smaller than the view is centred.
    double gapCorrection() const {
        // In a view from 0 to 320, a map from 10 to 210 has overhangs of -10 and -110 and moves by
        // 50, to 60 and 260.
        if (before + after < 0) return (before - after) / 2;
        return std::min(before, 0.0) - std::min(after, 0.0);
    }
};

std::pair<Overhang, Overhang> overhangsOf(const Bounds& map, const Bounds& view) {
    return {{view.xMin - map.xMin, map.xMax - view.xMax}, {view.yMin - map.yMin, map.yMax - view.yMax}};
}

// Takes the least of the four distances, which is negative outside the view, so points out there
// count as near too.
bool isNearEdge(Point point, const Bounds& view) {
    return std::min({point.x - view.xMin, view.xMax - point.x, point.y - view.yMin, view.yMax - point.y}) <=
           kOverlayMargin;
}

}  // namespace

Ref<BVMapScroll> BVMapScroll::addMapScrolling(BVCore& core, const Ref<engine::Group>& map,
                                              const MapScrollOptions& options) {
    engine::Group* parent = map->parent();
    // The size is needed because `getMaxZoomOut` divides by it.
    engine::require(parent && !map->contentBounds().isEmpty(),
                    "ERROR : BVMapScroll : addMapScrolling - the map needs a parent and a size");
    return parent->add<BVMapScroll>(core, map, options);
}

// Members are initialised in the order of their declaration, and this relies on it: `addTouchRect`
// uses `view_` and `scrollGroup_`, and so do the bars.
BVMapScroll::BVMapScroll(BVCore& core, Ref<engine::Group> map, const MapScrollOptions& options)
    : core_(core),
      view_(options.borders),
      limits_(options.zoomParams),
      scrollGroup_(add<engine::Group>()),
      hitArea_(core.runtime.stage(), *addTouchRect()),
      map_(std::move(map)),
      bars_(
          scrollGroup_->add<MapScrollBars>(core, view_, options.customBarParams, [this](Point by) { moveGroup(by); })) {
    // The mask clips the whole scroll group, so the bars move out of it into this container.
    if (const auto& mask = options.maskParams) {
        scrollGroup_->setMask(
            engine::Mask{core.runtime.assets().baseTexture(mask->maskFile), {mask->centerX, mask->centerY}});
        insert(bars_);
    }
    scrollGroup_->insertAt(1, map_);
    // These steps belong together: the position becomes the centre of the map's bounds just as the
    // anchor does, so nothing moves on screen.
    map_->setPosition(map_->boundsInParent().center());
    map_->setAnchorChildren(true);
    map_->setAnchor({0.5, 0.5});
    bars_->mirror(map_->contentBounds());
    if (options.useOverlay) addOverlay();
    enableMapControl();

    engine::Loop& loop = core.runtime.loop();
    events_.push_back(loop.subscribe<FlingInterrupted>([this](const auto&) { fling_.reset(); }));
    // Every finger is counted down here: wherever its end went, and also when a suspension cancelled it.
    events_.push_back(loop.subscribe<engine::TouchOverEvent>([this](const auto& over) {
        forgetTouch(over.id);
        forgetOverlayTouch(over.id);
    }));
}

// Covers the view and not the map, so a touch on a gap beside the map counts too. It is
// hit-testable because it is invisible.
Ref<engine::Node> BVMapScroll::addTouchRect() {
    const auto rect = scrollGroup_->add<engine::Rect>(view_.center(), view_.size());
    rect->setVisible(false);
    rect->setHitTestable(true);
    return rect;
}

void BVMapScroll::addOverlay() {
    addTouchRect()->onTouch.add([this](const TouchEvent& event) { return onOverlayTouch(event); });
}

// Returns true even when the borders cut the move down to nothing, so callers can't use the result
// to detect an edge.
bool BVMapScroll::moveGroup(Point by) {
    if (map_->isRemoved()) return false;
    const auto [across, down] = overhangsOf(map_->contentBounds(), view_);
    shift({across.allowed(by.x), down.allowed(by.y)});
    return true;
}

// Applies the move unchecked; callers have already fitted it to the borders.
void BVMapScroll::shift(Point by) {
    map_->translate(by);
    offset_ = offset_ + by;
    bars_->mirror(map_->contentBounds());
    bars_->resetFade();
}

// A factor on the present size, not a scale. For a view of 320 by 480 and a map of 640 by 1200 the
// ratios are 0.5 and 0.4: 0.5 still covers the view, 0.4 shows the whole map.
double BVMapScroll::getMaxZoomOut() const {
    const double across = view_.width() / map_->contentWidth();
    const double down = view_.height() / map_->contentHeight();
    return limits_.limitByLargerSide ? std::min(across, down) : std::max(across, down);
}

void BVMapScroll::zoom(double scale) {
    if (map_->isRemoved()) return;
    // Keeps the map from shrinking below the fit. If it is already smaller than that, the factor
    // is above 1 and even a step out enlarges it.
    const double factor = std::max(scale, getMaxZoomOut());
    const auto zoomed = [&](double current) {
        const double raised = std::max(current * factor, limits_.min.value_or(0));
        return std::min(raised, limits_.max.value_or(raised));
    };
    // Taken before the scale changes, so that the same map point can be brought back to the centre
    // afterwards. That translation bypasses `shift` and doesn't count in `offset_`.
    const Point atCenter = map_->contentToLocal(view_.center());
    map_->setXScale(zoomed(map_->xScale()));
    map_->setYScale(zoomed(map_->yScale()));
    map_->translate(view_.center() - map_->localToContent(atCenter));
    const auto [across, down] = overhangsOf(map_->contentBounds(), view_);
    shift({across.gapCorrection(), down.gapCorrection()});
}

void BVMapScroll::enableMapControl() {
    hitArea_.listen([this](const TouchEvent& event) { return onMapTouch(event); });
}

// Also forgets the fingers that are down, so none of them still counts when control returns.
void BVMapScroll::disableMapControl() {
    hitArea_.stopListening();
    resetMapScrollTouches();
}

void BVMapScroll::resetMapScrollTouches() {
    touches_.clear();
    overlayTouches_.clear();
    hitArea_.releaseFocus();
}

bool BVMapScroll::onMapTouch(const TouchEvent& event) {
    TouchEvent* const stored = findTouch(event.id);
    if (event.isOver()) {
        // Only the last finger's regular end can fling, not a cancelled touch. The finger must
        // still be stored here, which is why this method doesn't remove it.
        if (event.phase == TouchPhase::Ended && stored && numTouches() == 1) flingAfter(event);
    } else if (!stored) {
        // Any phase but the end gets here, so a finger that the overlay hands over in mid-move is
        // taken on as a new press.
        press(event);
    } else if (numTouches() == 1) {
        drag(event);
    } else if (zoomEnabled_) {
        *stored = event;
        pinch();
    } else {
        forgetTouch(event.id);
    }
    return true;
}

// The pointer leads into `touches_` and holds only until a finger is added or removed.
TouchEvent* BVMapScroll::findTouch(engine::TouchId id) {
    const auto found = std::ranges::find(touches_, id, &TouchEvent::id);
    return found == touches_.end() ? nullptr : &*found;
}

void BVMapScroll::press(const TouchEvent& event) {
    lastDragPoint_ = event.position;
    dragStart_ = event;
    touches_.push_back(event);
    stopEveryFling();
    // An object of the map that held this finger would otherwise keep it, or stay pressed for ever.
    engine::Stage& stage = core_.runtime.stage();
    // Read before the focus is cleared, since the holder is needed for the cancellation below.
    engine::Node* const holder = stage.focus(event.id);
    stage.clearFocus(event.id);
    if (holder && holder != hitArea_.node()) {
        holder->dispatchTouch({TouchPhase::Cancelled, event.id, event.position, event.start, event.time});
    }
    hitArea_.focusAllTouches();
}

void BVMapScroll::drag(const TouchEvent& event) {
    stopEveryFling();
    if (!dragStart_) dragStart_ = event;
    // Moves by the difference from the last point: from 100 to 108 is 8. After a finger has left
    // there is no last point, so the step is 0 and the map doesn't jump.
    moveGroup(event.position - std::exchange(lastDragPoint_, event.position).value_or(event.position));
}

// Needs two stored fingers and uses the oldest two. From a reference of 10000, a squared distance
// above 11000 zooms in and one below about 9091 zooms out. In between the reference stays, so slow
// movements add up; the first call only sets it.
void BVMapScroll::pinch() {
    const Point apart = touches_[0].position - touches_[1].position;
    const double spread = apart.x * apart.x + apart.y * apart.y;
    if (referenceSpread_) {
        const bool wider = *referenceSpread_ * kZoomSensitivity < spread;
        if (!wider && spread * kZoomSensitivity >= *referenceSpread_) return;
        zoom(wider ? kZoomSpeed : 2 - kZoomSpeed);
    }
    referenceSpread_ = spread;
}

void BVMapScroll::flingAfter(const TouchEvent& end) {
    const Milliseconds duration = dragStart_ ? end.time - dragStart_->time : 0ms;
    // Also keeps the division below from a duration of 0.
    if (duration <= 0ms || duration >= kLongestFlick - engine::kTimeTolerance) return;
    // Has to come before `fling_` is set, because the event also reaches this map and would end
    // the new fling.
    stopEveryFling();
    // The average speed of the whole touch: 60 units in 100 ms give 0.6, which falls below the
    // slowest speed after nine moves. It sits behind a shared pointer because the lambda can't
    // change its own captures.
    const auto speed = std::make_shared<Point>((end.position - dragStart_->position) / duration.count());
    fling_ = core_.runtime.loop().subscribe<engine::FrameEvent>(
        [this, speed, started = std::make_shared<bool>()](const engine::FrameEvent& frame) {
            // The first frame only marks the start and moves nothing.
            if (!std::exchange(*started, true)) return;
            const bool moved = moveGroup(*speed * frame.elapsed.count());
            *speed = *speed * kFriction;
            if (!moved || std::max(std::abs(speed->x), std::abs(speed->y)) < kSlowestFling) fling_.reset();
        });
}

void BVMapScroll::stopEveryFling() {
    core_.runtime.loop().dispatch(FlingInterrupted{});
}

void BVMapScroll::forgetTouch(engine::TouchId id) {
    // Every finger's end arrives here, so one that isn't stored must leave the drag's state
    // untouched.
    if (std::erase_if(touches_, [id](const TouchEvent& touch) { return touch.id == id; }) == 0) return;
    lastDragPoint_.reset();
    if (!touches_.empty()) return;
    dragStart_.reset();
    hitArea_.releaseFocus();
}

// A lone finger is only noted when it comes down, which leaves it to the map's objects; once it
// moves away from the edge it goes to the hit area, where `press` takes it from its holder. From
// two fingers on, everything goes to the hit area.
bool BVMapScroll::onOverlayTouch(const TouchEvent& event) {
    if (event.isOver()) return false;
    const auto toHitArea = [this](const TouchEvent& touch) {
        if (engine::Node* area = hitArea_.node()) area->dispatchTouch(touch);
    };
    const bool began = event.phase == TouchPhase::Began;
    if (began) overlayTouches_.push_back(event);
    if (overlayTouches_.size() >= 2) {
        // Replays the first finger's stored beginning, so that the hit area knows both fingers and
        // can pinch.
        if (began && touches_.empty()) toHitArea(overlayTouches_.front());
        toHitArea(event);
        return true;
    }
    if (began) return false;
    if (isNearEdge(event.position, view_)) {
        forgetOverlayTouch(event.id);
    } else {
        // The list can be empty here if the finger was dropped near the edge and has come back.
        if (overlayTouches_.empty()) overlayTouches_.push_back(event);
        toHitArea(event);
    }
    return false;
}

void BVMapScroll::forgetOverlayTouch(engine::TouchId id) {
    std::erase_if(overlayTouches_, [id](const TouchEvent& touch) { return touch.id == id; });
}

void BVMapScroll::focusOnPoint(Point point, FocusCallback callback) {
    // Keeps this object alive while callbacks run, since one of them may drop the last reference
    // to it.
    const auto held = weak_from_this().lock();
    // The callback of a cancelled glide may start another.
    while (glide_ && !map_->isRemoved())
        endGlide(true);
    if (map_->isRemoved()) return;
    // Records the controls before they are switched off below. Older glides have ended by now and
    // given theirs back, so it is the caller's setting that gets saved. A point at 400 with the
    // centre at 160 gives steps of -240 / 25 = -9.6.
    glide_ = Glide{.step = (view_.center() - map_->localToContent(point)) / kGlideFrames,
                   .earlyArrival = -point,
                   .stepsLeft = kGlideFrames,
                   .mapControl = mapControl(),
                   .barControl = bars_->hasControl(),
                   .callback = std::move(callback),
                   .frames = core_.runtime.loop().subscribe<engine::FrameEvent>([this](const auto&) { glideOn(); })};
    disableMapControl();
    disableBarControl();
}

// An item's position is in its parent's coordinates, so it goes through content coordinates into
// the map's own, however deeply the item is nested.
void BVMapScroll::focusOnItem(const engine::Node& item, FocusCallback callback) {
    const Point onScreen = item.parent() ? item.parent()->localToContent(item.position()) : item.position();
    focusOnPoint(map_->contentToLocal(onScreen), std::move(callback));
}

void BVMapScroll::glideOn() {
    // With the map gone the glide ends silently, without its callback or a return of the controls.
    if (!moveGroup(glide_->step)) return glide_.reset();
    if (--glide_->stepsLeft == 0 || map_->position() == glide_->earlyArrival) endGlide(false);
}

void BVMapScroll::endGlide(bool cancelled) {
    // Empties `glide_` first, so that the callback can start a new glide. The local copy keeps the
    // frame subscription, which may be running this very call, until the end. Must be called only
    // with a glide under way.
    const Glide ended = *std::exchange(glide_, std::nullopt);
    if (ended.mapControl) enableMapControl();
    if (ended.barControl) enableBarControl();
    engine::call(ended.callback, cancelled);
}

}  // namespace bvkit
