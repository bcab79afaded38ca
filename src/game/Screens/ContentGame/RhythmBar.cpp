/*
 * Keeps the markers of the queued tracks in one group that slides past a fixed target. `addTrack`
 * places each marker at a distance that stands for its time, and `scroll` moves the group at that
 * same speed by the chronometer, so that marker and target meet on the beat. Markers are queued in
 * the order in which they were placed, and `removeMarker` takes them from the front.
 */
#include "game/Screens/ContentGame/RhythmBar.hpp"

#include "bvkit/BVCore/BVChronometer.hpp"
#include "bvkit/BVCore/BVEasing.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "engine/scene/Stage.hpp"
#include "game/Screens/ContentGame/ContentGameStylesheet.hpp"
#include "game/Screens/ContentGame/Track.hpp"
#include "game/Screens/ScreenSignals.hpp"
#include "game/SettingsKeys.hpp"

namespace game {
namespace {

namespace image = ContentGameStylesheet::image;

constexpr double kHeight = 30;
constexpr double kTargetMargin = 4;
// In units per millisecond, for layout and scrolling alike: a beat of 500 ms spans 75 units.
constexpr double kSpeed = 0.15;

double distanceIn(Milliseconds time) {
    return kSpeed * time.count();
}

}  // namespace

RhythmBar::RhythmBar(GameContext& game, const bvkit::BVChronometer& chronometer)
    : BVGameObject(game.core), game_(game), chronometer_(chronometer) {
    const double width = core().screen.screenWidth;
    add<engine::Rect>(Point{}, Size{width, kHeight}, Colors::PurpleRhythmBar);
    target_ = insert(game.style.newImage(image::Target));
    target_->setX(-width / 2 + target_->width() / 2 + kTargetMargin);
    target_->setScale(0.85);
    markersGroup_ = add<Group>();
    markersGroup_->setX(target_->x());
    changeSide();
}

void RhythmBar::onStart() {
    lastTime_ = Seconds(chronometer_.elapsedTime());
    listen<bvkit::ChronometerEvent>([this](const bvkit::ChronometerEvent&) { scroll(); });
    listen(kLeftHandedModeChanged, &RhythmBar::changeSide);
}

void RhythmBar::addTrack(const Track& track, Milliseconds beatDuration) {
    const bvkit::ImageStyle& marker = trackIndex_++ % 2 == 0 ? image::GreenMarker : image::BlueMarker;
    for (const int note : track.ticks()) {
        // Rests move the offset too but get no marker. At 500 ms a beat, a first track of 1, 0, 2
        // has markers at 0 and 150, and a next track at the same pace begins at 225.
        offsetX_ = offsetX_ ? *offsetX_ + distanceIn(beatDuration) : 0;
        if (note > 0) markers_.push_back(markersGroup_->insert(game_.style.newImage(marker, {*offsetX_, 0})));
    }
}

void RhythmBar::removeMarker(bool animated) {
    if (markers_.empty()) return;
    const Ref<Node> marker = std::move(markers_.front());
    markers_.pop_front();
    if (!animated) return marker->removeSelf();
    pop(marker);
    transitionTo(*target_,
                 {.xScale = 2,
                  .yScale = 2,
                  .time = 170ms,
                  .easing = bvkit::BVEasing::loopEasing(easing::inQuad),
                  .onComplete = [this] { target_->setScale(1); }},
                 "kPulse");
}

void RhythmBar::changeSide() {
    setXScale(game_.settings.readBool(keys::kLeftHandedMode, false) ? -1 : 1);
}

void RhythmBar::scroll() {
    const Seconds now(chronometer_.elapsedTime());
    // Moves by the clock's time since the last call, not by a fixed step, so that uneven ticks add
    // up to no drift.
    markersGroup_->translate({-distanceIn(now - std::exchange(lastTime_, now)), 0});
}

void RhythmBar::pop(const Ref<Node>& marker) {
    // Must come before the insert, since the conversion depends on the parent that the marker
    // still has.
    marker->setPosition(marker->localToContent());
    core().runtime.stage().insert(marker);
    // The marker has left the bar, so its tween must not end with the bar's.
    core().runtime.tweens().to(*marker, {.xScale = 4, .yScale = 4, .alpha = 0, .time = 200ms, .onComplete = [marker] {
                                             marker->removeSelf();
                                         }});
}

}  // namespace game
