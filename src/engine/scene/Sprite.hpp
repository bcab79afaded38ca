/// An image that plays named sequences of frames.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Timers.hpp"
#include "engine/scene/Image.hpp"

namespace engine {

class Loop;

struct Sequence {
    std::string name;
    std::vector<std::string> frames;
    /// Of one pass over the frames; without it each frame lasts a step.
    std::optional<Milliseconds> time;
    int loopCount = kEndless;
    /// Each loop runs forwards and then back.
    bool bounce = false;
};

enum class SpritePhase { Began, Next, Loop, Bounce, Ended };

class Sprite : public Image {
public:
    /// Stands at the first frame of the first sequence.
    Sprite(Loop& loop, std::shared_ptr<const ImageSheet> sheet, std::vector<Sequence> sequences);

    /// Stops at the sequence's first frame. Throws for an unknown name.
    void setSequence(std::string_view name);
    const Sequence& sequence() const { return sequences_[sequence_]; }

    /// A sequence that has ended starts again.
    void play();
    void pause() { playing_.reset(); }
    bool isPlaying() const { return static_cast<bool>(playing_); }
    void setTimeScale(double scale) { timeScale_ = scale; }

    /// The position in the sequence, from 1.
    int frameNumber() const { return frameNumber_; }
    int numFrames() const { return static_cast<int>(sequence().frames.size()); }
    void setFrameNumber(int number);

    Listeners<void(SpritePhase)> onSprite;

private:
    Milliseconds frameTime() const;
    void advance(Milliseconds elapsed);
    void show(int number);

    Loop& loop_;
    std::vector<Sequence> sequences_;
    std::size_t sequence_ = 0;
    int frameNumber_ = 1;
    Milliseconds played_{};
    double timeScale_ = 1;
    bool begun_ = false;
    bool ended_ = false;
    Subscription playing_;
};

}  // namespace engine
