/*
 * Plays the guide's scene from entrance to exit. onStart walks the guide in, openSpeechBalloon
 * builds the speech and its button, and from there each press or back key goes through next, which
 * shows another page or calls finish. The button's enabled state is the gate for both ways of
 * turning a page, and setReady changes it together with the lock on the back key. The exit ends by
 * removing the display before it reports Dismissed.
 */
#include "game/Screens/ContentTutorial/TutorialBalloon.hpp"

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVContents/BVBackKeyListeners.hpp"
#include "bvkit/BVContents/BVTouchLocker.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Screens/ContentTutorial/TutorialStylesheet.hpp"
#include "game/Screens/Motion.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {
namespace {

using namespace TutorialStylesheet;

/// No page can be skipped sooner.
constexpr Milliseconds kReadingTime = 1000ms;

// From the balloon's bottom right corner, where its tail ends.
constexpr Point kTextTopLeft{-175, -174};
constexpr Point kNextButtonCenter{-40, -42};
constexpr double kTextWidth = 160;

std::vector<engine::Sequence> guideSequences() {
    return {{.name = "idle", .frames = {"tutorial_character2"}, .time = 200ms, .loopCount = 1},
            {.name = "talk", .frames = {"tutorial_character2", "tutorial_character1"}, .time = 200ms, .loopCount = 6}};
}

}  // namespace

TutorialBalloon::TutorialBalloon(GameContext& game, BalloonParams params)
    : TutorialDisplay(game), params_(std::move(params)) {
    const auto& screen = game.core.screen;
    engine::Runtime& runtime = game.core.runtime;
    bvkit::lockGlobalTouch(*this, screen);

    // The guide enters from the side nearer to its place. One that stands 50 inside the right edge
    // starts 50 outside it and so walks 100.
    startX_ = params_.position.x < screen.centerX ? screen.screenLeft - 50 : screen.screenRight + 50;
    character_ = add<Group>();
    character_->setPosition({startX_, params_.position.y});
    sprite_ = character_->add<engine::Sprite>(runtime.loop(), runtime.assets().sheet(imageSheet), guideSequences());
    if (params_.flip) sprite_->setXScale(-1);
}

void TutorialBalloon::onStart() {
    // The name check matters because "idle" ends as well, and would otherwise restart itself over
    // and over.
    keepUntilStop(sprite_->onSprite.subscribe([this](engine::SpritePhase phase) {
        if (phase == engine::SpritePhase::Ended && sprite_->sequence().name == "talk") play("idle");
    }));
    // No page exists yet, so the back key stays held until setReady lets it go, one reading time
    // after the first page appears.
    holdBackKey(true);
    walk(params_.position.x, 700ms, 4, [this] { openSpeechBalloon(); });
}

void TutorialBalloon::onStop() {
    holdBackKey(false);
}

void TutorialBalloon::walk(double x, Milliseconds time, int jumps, Callback onArrival) {
    play("idle");
    // The hops share the time of the walk: 700 ms with 4 jumps gives 175 ms for each. They move
    // the sprite inside the group, while the group itself carries the guide and its speech
    // sideways.
    transitionTo(*sprite_, swinging({.y = -10, .time = time / jumps, .easing = easing::inOutQuad}, jumps));
    transitionTo(*character_, {.x = x, .time = time, .onComplete = std::move(onArrival)});
}

void TutorialBalloon::openSpeechBalloon() {
    keepUntilStop(game().library.backKey().insertBackKeyListener([this] { next(); }));
    speech_ = character_->add<Group>();
    speech_->setPosition({-28, -22});
    speech_->insert(game().style.newImage(image::Balloon))->setAnchor({1, 1});
    addNextButton();
    // The page is filled in before the balloon grows, so its reading time already runs during the
    // 200 ms of the animation.
    showPage();
    transitionFrom(*speech_, scaleTo(kVanishingScale,
                                     {.time = 200ms, .easing = easing::inQuad, .onComplete = [this] { talk(); }}));
}

void TutorialBalloon::addNextButton() {
    // A tap anywhere presses it.
    const Size screen = core().screen.size();
    // The rectangle belongs to the button and not to the screen, so it is twice the screen's size
    // to reach the edges from where the button stands. It is invisible, and therefore has to be
    // made hit-testable to receive taps.
    const auto reach = std::make_shared<engine::Rect>(Point{}, Size{2 * screen.width, 2 * screen.height});
    reach->setVisible(false);
    reach->setHitTestable(true);

    nextButton_ = speech_->insert(game().style.newButton({.style = button::Next,
                                                          .x = kNextButtonCenter.x,
                                                          .y = kNextButtonCenter.y,
                                                          .onRelease = [this] { next(); },
                                                          .extraContent = {.rest = {reach}}}));
    transitionTo(*nextButton_, swinging({.x = nextButton_->x() + 4, .time = 1000ms, .easing = easing::inOutSine}));
}

void TutorialBalloon::showPage() {
    const BalloonPage& page = params_.texts.at(page_);
    engine::removeAndReset(text_);
    text_ = speech_->insert(game().style.newText({.style = text::Balloon,
                                                  .label = std::string(page.label),
                                                  .x = kTextTopLeft.x,
                                                  .y = kTextTopLeft.y,
                                                  .width = kTextWidth,
                                                  .anchorX = 0,
                                                  .anchorY = 0}));
    // A fresh group for each page lets next drop all its arrows at once. It must exist before the
    // action runs, since an action may call addArrow.
    arrows_ = add<Group>();
    if (page.arrow) addArrow(*page.arrow);
    engine::call(page.action, *this);

    setReady(false);
    startTimer(kReadingTime, [this] { setReady(true); });
}

void TutorialBalloon::addArrow(const ArrowParams& params) {
    const auto arrow = addArrowImage(*arrows_, params);
    transitionTo(*arrow, swinging({.y = -10, .time = 1400ms, .easing = easing::inOutQuad}));
    // Arrows of the first page slide in, and those of later pages are simply there.
    if (page_ > 0) return;
    // A point 40 behind the tip, turned with the arrow. With rotation 0 it lies 40 below the tip,
    // and with rotation 90, where the arrow points right, 40 to its left. The slide moves the
    // parent, which leaves the image free to swing.
    const Point below = engine::Transform::of(params.tip, params.rotation, 1, 1).apply(Point{0, 40});
    transitionFrom(*arrow->parent(), {.x = below.x, .y = below.y, .alpha = 0, .time = 200ms});
}

void TutorialBalloon::next() {
    // A finger that was already down when the back key turned the page must not turn another.
    if (!nextButton_->isEnabled()) return;
    engine::removeAndReset(arrows_);
    // With six pages, the sixth press makes page_ 6 and ends the talk. From then on page_ is no
    // valid index, so showPage must not run again.
    if (++page_ == params_.texts.size()) return finish();
    showPage();
    talk();
}

void TutorialBalloon::finish() {
    // The disabled button makes next return at once, so the exit cannot be started twice by a
    // press.
    nextButton_->setEnabled(false);
    bvkit::lockGlobalTouch(*this, core().screen);
    holdBackKey(true);

    // Removal has to come first: the notification makes the state machine leave this step, and a
    // display that is still present would be told to finish again.
    const auto dismiss = [this] {
        removeSelf();
        notify(kTutorialAction, TutorialInput::Dismissed);
    };
    const auto turnAndLeave = [this, dismiss] {
        speech_->setVisible(false);
        sprite_->setXScale(-sprite_->xScale());
        // Walks back to the side it came from, now facing the other way, and dismisses itself on
        // arrival.
        startTimer(100ms, [this, dismiss] { walk(startX_, 500ms, 3, dismiss); });
    };
    transitionTo(*speech_,
                 scaleTo(kVanishingScale, {.time = 200ms, .easing = easing::inQuad, .onComplete = turnAndLeave}));
}

void TutorialBalloon::talk() {
    game().audio.playSound(sounds::kSFXTutorial);
    play("talk");
}

void TutorialBalloon::play(std::string_view sequence) {
    sprite_->setSequence(sequence);
    sprite_->play();
}

void TutorialBalloon::setReady(bool ready) {
    nextButton_->setEnabled(ready);
    // A disabled button does not hear a finger lift, and would stay pressed.
    if (!ready) nextButton_->loseFocus();
    nextButton_->setAlpha(ready ? 1 : 0.5);
    holdBackKey(!ready);
}

void TutorialBalloon::holdBackKey(bool held) {
    bvkit::BVBackKeyListeners& backKey = game().library.backKey();
    // Makes repeated calls harmless. The first page, for instance, asks for a lock that onStart
    // has already taken.
    if (held == backKey.isLockedBy(*this)) return;
    held ? backKey.lock(*this) : backKey.unlock(*this);
}

}  // namespace game
