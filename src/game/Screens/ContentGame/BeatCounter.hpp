/// Counts the beats of a song on the game clock. Their times come from the count, so they never drift.
#pragma once

#include "bvkit/BVCore/BVChronometer.hpp"
#include "game/Vocabulary.hpp"

namespace game {

class BeatCounter {
public:
    explicit BeatCounter(const bvkit::BVChronometer& chronometer) : chronometer_(chronometer) {}

    /// As of the clock's last tick.
    Milliseconds now() const { return Seconds(chronometer_.elapsedTime()); }
    int count() const { return count_; }
    Milliseconds timeOf(int beat, Milliseconds beatDuration) const { return origin_ + beat * beatDuration; }

    void restartAt(Milliseconds origin) {
        origin_ = origin;
        count_ = 0;
    }
    /// Counts the next beat if it has passed; a late clock catches up by one beat at each call.
    bool step(Milliseconds beatDuration) {
        if (now() <= timeOf(count_ + 1, beatDuration)) return false;
        ++count_;
        return true;
    }

private:
    const bvkit::BVChronometer& chronometer_;
    Milliseconds origin_{};
    int count_ = 0;
};

}  // namespace game
