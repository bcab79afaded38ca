/// A stopwatch or countdown that announces its time at a fixed tick. It reads the clock, so late ticks lose nothing.
#pragma once

#include <limits>

#include "bvkit/BVCore/BVTimer.hpp"
#include "bvkit/BVCore/Vocabulary.hpp"

namespace engine {
class Runtime;
}

namespace bvkit {

class BVChronometer;

/// The application-wide event "chronometer". Times are in seconds.
struct ChronometerEvent {
    enum class Phase { TimeChanged, TimeUp };

    Phase phase;
    const BVChronometer* target;
    Milliseconds tick;
    long long tickCount;
    double time;
    double elapsedTime;
};

/// Times are in seconds.
struct ChronometerConfig {
    Milliseconds tick = 1000ms;
    bool countdown = false;
    double initialTime = 0;
    double minTime = 0;
    double maxTime = std::numeric_limits<double>::infinity();
};

class BVChronometer : public TimerControls {
public:
    /// Stopped and reset, which already announces the time once.
    explicit BVChronometer(engine::Runtime& runtime, const ChronometerConfig& config = {});

    /// The first tick also counts the time since the last reset, update or resume.
    void start();
    void stop();
    void pause();
    void resume();
    void reset();
    /// Adds the time that has passed since it last looked at the clock.
    void update();

    void setTime(double seconds);
    void incrementTime(double seconds);
    void increaseTime(double seconds) { incrementTime(seconds); }
    void decreaseTime(double seconds) { incrementTime(-seconds); }

    /// Within the configured bounds.
    double time() const { return time_; }
    /// All change since the last reset, in either direction and unbounded.
    double elapsedTime() const { return elapsedTime_; }
    long long tickCount() const { return tickCount_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return stopped_; }

private:
    engine::Runtime& runtime_;
    ChronometerConfig config_;
    double time_ = 0;
    double elapsedTime_ = 0;
    long long tickCount_ = 0;
    Milliseconds referenceTime_{};
    bool paused_ = false;
    bool stopped_ = true;
};

}  // namespace bvkit
