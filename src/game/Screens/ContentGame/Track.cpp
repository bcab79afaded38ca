/*
 * Plays the note under a line's head, and moves the head on over rests.
 */
#include "game/Screens/ContentGame/Track.hpp"

#include "bvkit/BVAudio/BVAudio.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"

namespace game {

std::optional<int> Track::play(bvkit::BVAudio& audio, double volume) const {
    if (getCurrentNote() == 0) return std::nullopt;
    return audio.playSound(sounds::note(soundName_, getCurrentNote()), volume);
}

void Track::goToNextPlayableNote() {
    // The length check ends the search on the last tick, even when that is a rest.
    while (head_ < getLength() && getCurrentNote() == 0) {
        stepForward();
    }
}

}  // namespace game
