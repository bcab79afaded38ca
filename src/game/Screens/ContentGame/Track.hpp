/// A line of notes with a play head, which counts from 1.
#pragma once

#include <optional>
#include <string>

#include "game/Screens/ContentGame/SongConfig.hpp"

namespace bvkit {
class BVAudio;
}

namespace game {

class Track {
public:
    Track(std::string soundName, Ticks ticks) : soundName_(std::move(soundName)), ticks_(std::move(ticks)) {}

    /// Sounds the note under the head; a rest is silent. Answers the channel, as `BVAudio::playSound` does.
    std::optional<int> play(bvkit::BVAudio& audio, double volume = 1) const;
    void stepForward() { ++head_; }
    void resetHead() { head_ = 1; }
    /// Over the rests, and no further than the last tick.
    void goToNextPlayableNote();

    int head() const { return head_; }
    int getLength() const { return static_cast<int>(ticks_.size()); }
    bool isLastNote() const { return head_ == getLength(); }
    // Both give a rest outside the line.
    int getCurrentNote() const { return noteAt(head_); }
    int getPreviousNote() const { return noteAt(head_ - 1); }
    const Ticks& ticks() const { return ticks_; }

private:
    int noteAt(int tick) const { return tick >= 1 && tick <= getLength() ? ticks_[tick - 1] : 0; }

    std::string soundName_;
    Ticks ticks_;
    int head_ = 1;
};

}  // namespace game
