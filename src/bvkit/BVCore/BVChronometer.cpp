/*
 * Keeps time by adding up spans of the runtime's clock, not by counting ticks. A tick, a pause or
 * a direct call leads to `update`, which measures the span since `referenceTime_` and passes it
 * through `incrementTime` to `setTime`, where the time is bounded and the event sent.
 */
#include "bvkit/BVCore/BVChronometer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.hpp"

namespace bvkit {
namespace {

constexpr std::string_view kChronometerTimer = "kChronometerTimer";

}  // namespace

BVChronometer::BVChronometer(engine::Runtime& runtime, const ChronometerConfig& config)
    : TimerControls(runtime.timers()), runtime_(runtime), config_(config) {
    config_.tick = std::chrono::abs(config_.tick);
    reset();
}

void BVChronometer::start() {
    // Drops a running timer and clears a pause, but leaves the time and the reference as they are.
    stop();
    stopped_ = false;
    const auto tickEvent = [this] {
        ++tickCount_;
        update();
    };
    startTimer(kChronometerTimer, config_.tick, tickEvent, kEndless);
}

void BVChronometer::stop() {
    paused_ = false;
    stopped_ = true;
    stopTimer(kChronometerTimer);
}

void BVChronometer::pause() {
    if (paused_ || stopped_) return;
    paused_ = true;
    pauseTimer(kChronometerTimer);
    // Counts the part of a tick that had passed before the pause.
    update();
}

void BVChronometer::resume() {
    if (!paused_ || stopped_) return;
    paused_ = false;
    // Without this the paused span would be counted at the next update.
    referenceTime_ = runtime_.now();
    resumeTimer(kChronometerTimer);
}

void BVChronometer::reset() {
    tickCount_ = 0;
    elapsedTime_ = 0;
    referenceTime_ = runtime_.now();
    setTime(config_.initialTime);
}

void BVChronometer::update() {
    // The reference moves before the event is sent, or a listener that pauses would count the span twice.
    const Milliseconds now = runtime_.now();
    const Seconds elapsed = now - std::exchange(referenceTime_, now);
    incrementTime(config_.countdown ? -elapsed.count() : elapsed.count());
}

void BVChronometer::setTime(double seconds) {
    time_ = std::min(std::max(seconds, config_.minTime), config_.maxTime);
    // The test uses the unbounded value: a countdown at 0.4 that loses 1 second asks for -0.6, so
    // the time becomes 0 and the phase `TimeUp`. The timer keeps running afterwards.
    const bool timeUp = config_.countdown ? seconds <= config_.minTime : seconds >= config_.maxTime;
    const auto phase = timeUp ? ChronometerEvent::Phase::TimeUp : ChronometerEvent::Phase::TimeChanged;
    runtime_.loop().dispatch(ChronometerEvent{phase, this, config_.tick, tickCount_, time_, elapsedTime_});
}

void BVChronometer::incrementTime(double seconds) {
    // Adding 5 and then taking 2 makes 7 here.
    elapsedTime_ += std::abs(seconds);
    setTime(time_ + seconds);
}

}  // namespace bvkit
