/*
 * Builds the bar from a label, a background and a masked group that holds the fill, then moves the
 * fill for changes of percentage and level. Movements start in setPercentComplete, which sets
 * busy_, and end in finish, which clears it and runs either the movement's own callback or one
 * waiting call. That call may start the next movement, whose finish takes the next one. levelUp is
 * two movements chained by a callback: up to 100, then back to 0.
 */
#include "bvkit/BVWidget/LevelBar.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVCore/NumberFormat.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "bvkit/BVWidget/Masks.hpp"

namespace bvkit {
namespace {

// The null check stands inside the try, so that a missing image and a failure while building get
// the same message, which names the piece and the cause.
Ref<engine::Image> newPiece(const BVStyle& style, const ImageStyle& image, std::string_view piece) {
    try {
        const auto built = style.newImage(image);
        engine::require(built != nullptr, "the record names no image");
        return built;
    } catch (const std::exception& error) {
        throw engine::Error(
            fmt::format("ERROR : BVStyle : newLevelBar - Cant find level bar {}\n{}", piece, error.what()));
    }
}

}  // namespace

LevelBar::LevelBar(const Presentation& ui, const LevelBarStyle& style, const LevelBarOptions& options)
    : TimerControls(ui.core.runtime.timers()),
      ui_(ui),
      format_(options.levelStringFormat),
      minX_(options.minX),
      maxX_(options.maxX),
      label_(insert(ui.style.newText({.style = style.text, .anchorX = 1}))) {
    const auto background = insert(newPiece(ui.style, style.background, "background"));
    // With a width of 200 and an xOffset of 5 the centre goes to x 105, which puts the left edge
    // at 5.
    background->setPosition({background->width() / 2 + options.xOffset, options.yOffset});
    // The mask sits on this group, not on the fill, so it stays still while the fill slides
    // beneath it. The fill's x therefore counts from the background's centre.
    const auto window = add<Group>();
    window->setPosition(background->position());
    fill_ = window->insert(newPiece(ui.style, style.fill, "fill"));
    maskWithFile(ui.core, *window, style.mask);

    setLevelString(options.initialLevel);
    // The centre is taken once, with the fill inside the bar: bounds that followed the fill would drag the bar along.
    setPivot(localBounds()->center());
    setPosition({options.x.value_or(ui.core.screen.centerX), options.y.value_or(ui.core.screen.centerY)});
    setPercentComplete({.percent = options.initialPercent, .notAnimated = true});
    onFinalize.add([this] { stop(); });
}

Ref<LevelBar> newLevelBar(const Presentation& ui, const LevelBarOptions& options) {
    return std::make_shared<LevelBar>(ui, ui.style.resolve(options.style, options.styleSheet, "newLevelBar"), options);
}

std::string LevelBar::levelString(int level) const {
    return formatNumber(format_, level);
}

void LevelBar::setPercentComplete(double percent, Callback callback) {
    setPercentComplete(Progress{.percent = percent, .callback = std::move(callback)});
}

void LevelBar::setPercentComplete(Progress progress) {
    // The copy goes through this same method later, so its onStart waits too.
    if (busy_) return addCallbackToActionBuffer([this, progress] { setPercentComplete(progress); });
    busy_ = true;
    engine::call(progress.onStart);
    cancelAllTransitions();
    stopAllTimers();

    // Going from 20 to 50 is a gain of 30, which at 12 ms a point takes 360 ms; a loss counts as
    // 0.
    const double gain = progress.percent - std::exchange(currentPercent_, progress.percent);
    if (progress.notAnimated) {
        finish(progress);
    } else {
        startTransition("kFillTransition", ui_.core.transitionImproved().to(
                                               *fill_, {.x = fillXAt(progress.percent),
                                                        .time = progress.timeFactor * std::max(gain, 0.0),
                                                        .onComplete = [this, progress] { finish(progress); }}));
    }
    if (!progress.sound) return;
    if (std::ranges::find(sounds_, progress.sound) == sounds_.end()) sounds_.push_back(progress.sound);
    ui_.audio.playSound(progress.sound, progress.soundVolume);
}

void LevelBar::finish(const Progress& progress) {
    fill_->setX(fillXAt(progress.percent));
    // Cleared before the callback below, or a movement started there would queue itself behind one
    // that is already over.
    busy_ = false;
    // Before the next movement, which may play the same sound.
    if (progress.sound) ui_.audio.stopSound(progress.sound);
    engine::call(progress.callback ? progress.callback : getCallbackFromActionBuffer());
}

void LevelBar::levelUp(int level, Callback callback) {
    levelUp(LevelUp{.level = level, .callback = std::move(callback)});
}

void LevelBar::levelUp(LevelUp change) {
    if (busy_) return addCallbackToActionBuffer([this, change] { levelUp(change); });
    engine::call(change.onStart);
    // Runs from finish, when the bar is free again, so the drop to 0 starts at once. The drop
    // brings no callback of its own, so its finish takes the next waiting call.
    const auto whenFull = [this, change] {
        if (change.sound) ui_.audio.playSound(change.sound, change.soundVolume);
        setLevelString(change.level);
        setPercentComplete(0);
        engine::call(change.callback);
    };
    setPercentComplete(
        {.percent = 100, .callback = whenFull, .sound = change.barSound, .soundVolume = change.barSoundVolume});
}

Callback LevelBar::getCallbackFromActionBuffer() {
    if (actionBuffer_.empty()) return {};
    Callback oldest = std::move(actionBuffer_.front());
    actionBuffer_.pop_front();
    return oldest;
}

void LevelBar::pause() {
    pauseAllTimers();
    pauseAllTransitions();
    std::ranges::for_each(sounds_, [this](SoundRef sound) { ui_.audio.pauseSound(sound); });
}

void LevelBar::resume() {
    resumeAllTimers();
    resumeAllTransitions();
    std::ranges::for_each(sounds_, [this](SoundRef sound) { ui_.audio.resumeSound(sound); });
}

void LevelBar::stop() {
    stopAllTimers();
    cancelAllTransitions();
    stopAllSounds();
}

void LevelBar::stopAllSounds() {
    std::ranges::for_each(sounds_, [this](SoundRef sound) { ui_.audio.stopSound(sound); });
}

}  // namespace bvkit
