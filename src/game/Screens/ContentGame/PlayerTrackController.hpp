/// Judges each tap against the note line of the song that plays, and chains the queued songs without a gap.
#pragma once

#include <deque>
#include <optional>
#include <string_view>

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
    RoomForTheNote roomForTheNote(bool firstTap);
    /// How far the band dips under a note, at the stage and the pace of the notes; the fullest band's further dip
    /// follows the share of taps that sound, and `roomForTheNote` scales the rest by it where the band carries the mix.
    double depthOfTheDipDb() const;
    /// The sound upgrades owned, and how thin the band is for it: 1 at the first launch, 0 with every upgrade.
    int stage() const;
    double thinness() const;
    /// The level of a note under its file's, after how sparse the notes are.
    double noteLevelDb() const;
    /// How sparse the player's notes are, after their pace, or that of the taps once the notes' pace is lost.
    double sparsenessOfTheNotes() const;

    /// The gaps that the player keeps between their taps, or between their notes: the last few, each up to the longest
    /// pace. A longer gap is a pause, which leaves the pace as it was; a second pause running forgets it.
    class Pace {
    public:
        /// Takes in a tap, or a note, at `now`.
        void follow(Milliseconds now);
        bool hasBegun() const { return last_.has_value(); }
        /// Nothing while no pace is kept.
        std::optional<Milliseconds> longest() const;
        std::optional<Milliseconds> median() const;

    private:
        std::optional<Milliseconds> last_;
        /// The newest last.
        std::deque<Milliseconds> gaps_;
        bool paused_ = false;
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
    /// How sparsely the player's notes come, from 0 (dense) to 3 (every sixth marker), as the mix follows it.
    double sparseness_ = 1;
    /// The share of the player's recent taps that sounded a note, the newest weighing most.
    double heardShare_ = 1;
};

}  // namespace game
