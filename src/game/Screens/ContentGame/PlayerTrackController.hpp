/// Judges each tap against the note line of the song that plays, and chains the queued songs without a gap.
#pragma once

#include <deque>
#include <optional>
#include <string_view>
#include <utility>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/audio/Mixer.hpp"
#include "game/Screens/ContentGame/BeatCounter.hpp"
#include "game/Screens/ContentGame/Track.hpp"
#include "game/Screens/GameContext.hpp"

namespace game {

class RhythmBar;

struct PlayerTrackCallbacks {
    Callback onHit;
    /// For a tap outside the window, and for a note that nobody tapped.
    Callback onMiss;
    /// Is to queue a song at once.
    Callback newSong;
};

class PlayerTrackController final : public bvkit::BVGameObject {
public:
    /// Adopts the bar.
    PlayerTrackController(GameContext& game, RhythmBar& rhythmBar, const bvkit::BVChronometer& chronometer,
                          PlayerTrackCallbacks callbacks);

    void addSong(const SongConfig& song);
    /// Judges a tap at the clock's last tick.
    void validate();
    /// Until the queue runs dry, with the tick under the head counted whole.
    Milliseconds remainingTime() const;

private:
    struct Song {
        Track track;
        Milliseconds beatDuration;
    };

    void onStart() override;
    void beginOnTheBeat();
    void onClock();
    void leaveNote();
    void goToNextSong();
    std::string_view selectSoundName();
    struct RoomForTheNote {
        engine::Ducking dip;
        double noteVolume = 1;
    };

    /// How a note that sounds now is set in the mix, after the pace at which the player taps and that of their notes.
    RoomForTheNote roomForTheNote();

    /// The gaps that the player keeps between their taps, or between their notes: the last few and those of the last
    /// seconds, each up to the longest pace. A longer gap is a pause, which counts as the longest pace, so that a
    /// player who pauses between bursts of taps keeps the band held through the next idle gap as through the last.
    class Pace {
    public:
        /// Takes in a tap, or a note, at `now`.
        void follow(Milliseconds now);
        /// The longest pace until the pace has been followed for long enough to be known.
        Milliseconds longest() const;
        /// Nothing while no pace is kept.
        std::optional<Milliseconds> median() const;

    private:
        std::optional<Milliseconds> first_;
        std::optional<Milliseconds> last_;
        /// When each gap ended, and the gap; the newest last.
        std::deque<std::pair<Milliseconds, Milliseconds>> gaps_;
    };

    GameContext& game_;
    RhythmBar& rhythmBar_;
    PlayerTrackCallbacks callbacks_;
    /// The first is being judged.
    std::deque<Song> songs_;
    /// The window of tick i closes i beats after its origin.
    BeatCounter beats_;
    std::string_view lastSound_;
    /// Every tap, in time or not, for how long the band is held; the notes that sounded, for how deep.
    Pace taps_;
    Pace notes_;
    /// How sparsely the player's notes come, from 0 (dense) to 1 (sparse), as the mix follows it.
    double sparseness_ = 1;
};

}  // namespace game
