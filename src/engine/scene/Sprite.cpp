/*
 * Plays named sequences of frames on an image. play() subscribes to the loop's frame events, and
 * each one reaches advance() with its time scaled. The place is kept both as played_, the time
 * into the sequence, and as frameNumber_, counted from 1: setFrameNumber() sets the two together,
 * while advance() adds to the time and derives the frame from it.
 */
#include "engine/scene/Sprite.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Error.hpp"
#include "engine/core/Loop.hpp"

namespace engine {
namespace {

const std::string& firstFrameOf(const std::vector<Sequence>& sequences) {
    const auto isEmpty = [](const Sequence& sequence) { return sequence.frames.empty(); };
    require(!sequences.empty() && std::ranges::none_of(sequences, isEmpty), "a sprite needs sequences with frames");
    return sequences.front().frames.front();
}

}  // namespace

// The base class is built before sequences_, so the first frame is read before the sequences are
// moved.
Sprite::Sprite(Loop& loop, std::shared_ptr<const ImageSheet> sheet, std::vector<Sequence> sequences)
    : Image(std::move(sheet), firstFrameOf(sequences)), loop_(loop), sequences_(std::move(sequences)) {
    onFinalize.add([this] {
        pause();
        onSprite.clear();
    });
}

void Sprite::setSequence(std::string_view name) {
    // An unknown name throws before anything changes. A known one leaves the sprite paused on
    // frame 1 until play() is called.
    const auto found = std::ranges::find(sequences_, name, &Sequence::name);
    if (found == sequences_.end()) throw Error(fmt::format("the sprite has no sequence \"{}\"", name));
    pause();
    sequence_ = static_cast<std::size_t>(found - sequences_.begin());
    begun_ = false;
    setFrameNumber(1);
}

void Sprite::play() {
    if (isPlaying() || isRemoved()) return;
    if (ended_) setFrameNumber(1);
    playing_ = loop_.subscribe<FrameEvent>([this](const FrameEvent& frame) { advance(frame.elapsed * timeScale_); });
}

void Sprite::setFrameNumber(int number) {
    show(std::clamp(number, 1, numFrames()));
    // Sets the time to the frame's start: frame 4 at 100 ms a frame means 300 ms.
    played_ = frameTime() * (frameNumber_ - 1);
    ended_ = false;
}

Milliseconds Sprite::frameTime() const {
    return sequence().time > 0ms ? *sequence().time / numFrames() : kStep;
}

void Sprite::advance(Milliseconds elapsed) {
    // Keeps the sprite alive should a listener drop the last reference to it.
    const Ref<Node> held = weak_from_this().lock();
    if (!std::exchange(begun_, true)) onSprite.dispatch(SpritePhase::Began);
    // The Began listener may have paused or removed the sprite.
    if (!isPlaying()) return;

    // The tolerance keeps a rounding error just short of a boundary from holding a frame back.
    const auto framesPlayed = [this] { return static_cast<long long>((played_ + kTimeTolerance) / frameTime()); };
    const long long before = framesPlayed();
    played_ += elapsed;
    const long long after = framesPlayed();
    if (after == before) return;

    const int count = numFrames();
    // A bounce shows neither end twice: four frames make six places, shown as 1, 2, 3, 4, 3, 2.
    // Place 4 gives 1 + (6 - 4) = 3. One frame still needs one place.
    const int perLoop = sequence().bounce ? std::max(1, 2 * count - 2) : count;
    if (sequence().loopCount > kEndless && after / perLoop >= sequence().loopCount) {
        // All state is settled before the listeners run, so one of them may call play() to start
        // over.
        show(sequence().bounce ? 1 : count);
        pause();
        ended_ = true;
        begun_ = false;
        return onSprite.dispatch(SpritePhase::Ended);
    }
    const auto place = static_cast<int>(after % perLoop);
    show(1 + (place < count ? place : perLoop - place));
    if (after / perLoop != before / perLoop) return onSprite.dispatch(SpritePhase::Loop);
    // A long step may skip frames but reports one phase; Bounce marks the step that enters the way
    // back.
    onSprite.dispatch(place >= count && before % perLoop < count ? SpritePhase::Bounce : SpritePhase::Next);
}

void Sprite::show(int number) {
    frameNumber_ = number;
    setFrame(sequence().frames[static_cast<std::size_t>(number - 1)]);
}

}  // namespace engine
