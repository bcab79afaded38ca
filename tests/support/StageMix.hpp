/// The game's sound as a player hears it at a stage of the party, with the instruments that they bought switched on,
/// as the shop does, and the player's notes apart from the band, for the meters. A note is what a tap itself starts:
/// the band's lines may play the very files of the player's instruments.
#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/audio/Recording.hpp"
#include "engine/core/Geometry.hpp"
#include "engine/core/Time.hpp"
#include "support/Loudness.hpp"
#include "support/Tapping.hpp"

namespace support {

enum class Tapping {
    None,
    /// On the lawn twice a second, in time or not: only the taps in time sound.
    TwiceASecond,
    /// On every marker, so that every tap's note sounds with the band, and the combo climbs to the denser songs.
    OnTheBeat,
    /// On every marker, each tap from 200 ms before it to 200 ms after it: some land outside the window and break the
    /// combo.
    NearTheBeat,
    /// On every marker, each tap from 100 ms before it to 100 ms after it: all land inside the window, and the combo
    /// climbs.
    CloseToTheBeat,
    /// On every second, third, fourth or fifth marker: the markers between are missed, so the combo stays at 1 and the
    /// first songs play, with a note every second, second and a half, two seconds or two and a half.
    EverySecondMarker,
    EveryThirdMarker,
    EveryFourthMarker,
    EveryFifthMarker,
    /// On every fifth marker, then every sixth, by turns: a note every two and a half seconds, then every three.
    EveryFifthThenSixthMarker,
    /// Once every `MixStage::gap`, whatever the beat: only the taps that fall in a marker's window sound.
    SteadyGaps,
    /// Whatever the beat, at a gap from 0.6 to 2.5 s that is never the same twice running.
    VaryingGaps,
    /// Whatever the beat, at a gap from 2.0 to 3.2 s that is never the same twice running: a slow player who strays
    /// past their pace now and then.
    SlowVaryingGaps,
    /// Whatever the beat, 2.5 s and 3.0 s by turns.
    GapsByTurns,
    /// Three to eight markers in a row, then a pause of one to three seconds.
    InBursts,
    /// On a marker every three to five seconds, some fourteen times a minute: the markers between are missed, so the
    /// combo stays at 1 and the first song plays throughout.
    NowAndThen,
    /// Whatever the beat, at gaps drawn evenly from `MixStage::gap` to `MixStage::longestGap` with `MixStage::seed`.
    DrawnGaps,
    /// Whatever the beat, four quick taps 0.15 s apart, then an idle gap drawn as `DrawnGaps` draws its gaps.
    QuickBursts,
};

/// Each way of tapping on the markers, or at steady gaps, for the sweeps of the meters, with its name.
struct TappingWay {
    Tapping tapping;
    engine::Milliseconds gap{};
    const char* name;
    engine::Milliseconds longestGap{};
    unsigned seed = 0;
};
inline constexpr TappingWay kTappingWays[] = {
    {.tapping = Tapping::None, .name = "nobody tapping"},
    {.tapping = Tapping::OnTheBeat, .name = "every marker"},
    {.tapping = Tapping::NearTheBeat, .name = "every marker within 200 ms, early or late"},
    {.tapping = Tapping::CloseToTheBeat, .name = "every marker within 100 ms, early or late"},
    {.tapping = Tapping::EverySecondMarker, .name = "every second marker"},
    {.tapping = Tapping::EveryThirdMarker, .name = "every third marker"},
    {.tapping = Tapping::EveryFourthMarker, .name = "every fourth marker"},
    {.tapping = Tapping::EveryFifthMarker, .name = "every fifth marker"},
    {.tapping = Tapping::EveryFifthThenSixthMarker, .name = "every fifth then sixth marker"},
    {.tapping = Tapping::SteadyGaps, .gap = engine::Milliseconds(600), .name = "every 0.6 s"},
    {.tapping = Tapping::SteadyGaps, .gap = engine::Milliseconds(800), .name = "every 0.8 s"},
    {.tapping = Tapping::SteadyGaps, .gap = engine::Milliseconds(1000), .name = "every 1.0 s"},
    {.tapping = Tapping::SteadyGaps, .gap = engine::Milliseconds(1500), .name = "every 1.5 s"},
    {.tapping = Tapping::SteadyGaps, .gap = engine::Milliseconds(1900), .name = "every 1.9 s"},
    {.tapping = Tapping::SteadyGaps, .gap = engine::Milliseconds(2000), .name = "every 2.0 s"},
    {.tapping = Tapping::SteadyGaps, .gap = engine::Milliseconds(2500), .name = "every 2.5 s"},
    {.tapping = Tapping::SteadyGaps, .gap = engine::Milliseconds(2600), .name = "every 2.6 s"},
    {.tapping = Tapping::SteadyGaps, .gap = engine::Milliseconds(2650), .name = "every 2.65 s"},
    {.tapping = Tapping::VaryingGaps, .name = "every 0.6 to 2.5 s"},
    {.tapping = Tapping::SlowVaryingGaps, .name = "every 2.0 to 3.2 s"},
    {.tapping = Tapping::GapsByTurns, .name = "every 2.5 and 3.0 s by turns"},
    {.tapping = Tapping::InBursts, .name = "in bursts"},
    {.tapping = Tapping::NowAndThen, .name = "now and then"},
    {.tapping = Tapping::DrawnGaps,
     .gap = engine::Milliseconds(3300),
     .name = "drawn from 3.3 to 3.5 s, seed 1",
     .longestGap = engine::Milliseconds(3500),
     .seed = 1},
    {.tapping = Tapping::DrawnGaps,
     .gap = engine::Milliseconds(3300),
     .name = "drawn from 3.3 to 3.5 s, seed 2",
     .longestGap = engine::Milliseconds(3500),
     .seed = 2},
    {.tapping = Tapping::DrawnGaps,
     .gap = engine::Milliseconds(500),
     .name = "drawn from 0.5 to 3.2 s, seed 1",
     .longestGap = engine::Milliseconds(3200),
     .seed = 1},
    {.tapping = Tapping::DrawnGaps,
     .gap = engine::Milliseconds(500),
     .name = "drawn from 0.5 to 3.2 s, seed 2",
     .longestGap = engine::Milliseconds(3200),
     .seed = 2},
    {.tapping = Tapping::DrawnGaps,
     .gap = engine::Milliseconds(2000),
     .name = "drawn from 2.0 to 3.2 s, seed 1",
     .longestGap = engine::Milliseconds(3200),
     .seed = 1},
    {.tapping = Tapping::DrawnGaps,
     .gap = engine::Milliseconds(2000),
     .name = "drawn from 2.0 to 3.2 s, seed 2",
     .longestGap = engine::Milliseconds(3200),
     .seed = 2},
    {.tapping = Tapping::QuickBursts,
     .gap = engine::Milliseconds(3000),
     .name = "four quick, 3 to 4 s idle, seed 1",
     .longestGap = engine::Milliseconds(4000),
     .seed = 1},
    {.tapping = Tapping::QuickBursts,
     .gap = engine::Milliseconds(3000),
     .name = "four quick, 3 to 4 s idle, seed 2",
     .longestGap = engine::Milliseconds(4000),
     .seed = 2},
};

struct MixStage {
    /// The sound upgrades owned; with none, no party and no effects, it is the first launch, guide and all.
    int soundUpgrades = 0;
    /// The party upgrades owned: from the first on a crowd cheers, louder as the party grows.
    int partyUpgrades = 0;
    /// Whether the owned instruments play the player's notes, or the player has switched them all off in the shop.
    bool instruments = true;
    /// The one owned sound upgrade whose instrument alone is switched on, as the shop allows: it plays every note.
    std::optional<int> onlyInstrument;
    Tapping tapping = Tapping::TwiceASecond;
    /// The time between two taps of `Tapping::SteadyGaps`; the shortest of those drawn.
    engine::Milliseconds gap{750};
    /// The longest gap drawn, and what draws them.
    engine::Milliseconds longestGap{};
    unsigned seed = 0;
    /// Where the taps land: the lawn, or the house.
    engine::Point place = kLawn;
    /// Over the band come the effects that can sound at once while playing: the biggest crowd, a box, purchases and
    /// arriving vans.
    bool effects = false;
    /// Plays the same taps a second time with every note silent and nothing dipped under it, mastered with the gains of
    /// the first, and lets five seconds pass untapped after the last tap in both: the band undipped, against which
    /// `bandSwing` reads the band.
    bool undipped = false;
};

struct StageMix {
    engine::Recording mix;
    /// The player's notes alone, sample for sample as they sound in `mix`.
    engine::Recording notes;
    /// The frames at which the notes begin.
    std::vector<std::size_t> noteStarts;
    /// Each note on its own, over the window in which it is measured: what the difference of two runs, one with the
    /// tap and one without, would hold.
    std::vector<engine::Recording> eachNote;

    /// The highest combo multiplier reached while recording.
    int highestCombo = 1;
    /// With `MixStage::undipped`, the band as it sounds under the same taps when nothing makes room for the notes.
    std::optional<engine::Recording> undippedBand;

    /// `mix` without the player's notes: the band as heard, with every dip under them, as silent note files would
    /// leave it.
    engine::Recording band() const;
};

StageMix recordStage(MixStage stage, engine::Milliseconds length);

/// How far the player's notes rise over the band in the 200 ms from each one's start, in dB.
struct NotesOverBand {
    /// K-weighted, as a loudness meter hears it: the median over the notes, and the lowest.
    double median = -HUGE_VAL;
    double lowest = -HUGE_VAL;
    /// The median of the plain RMS.
    double flatMedian = -HUGE_VAL;
};
NotesOverBand notesOverBand(const StageMix& mix);

/// The longest gap between two notes that the game's dip follows as the player's pace; a longer one is a pause. It lies
/// past the 3.2 s to which a slow player strays now and then (3.0 s is six markers of the first song), between whole
/// numbers of ticks at every tempo of the songs (3.33 s is fourteen ticks at 4.2 a second, 3.41 s fifteen at 4.4) and
/// between two steps, so that no gap that a player keeps sits on it.
inline constexpr double kLongestPaceSeconds = 3.37;

/// How the band as heard moves against the band undipped, read by a 50 ms K-weighted meter, in dB: what a listener
/// hears as the band pumping under the player's taps. Needs `MixStage::undipped`.
struct BandSwing {
    /// Between the highest and the lowest reading within the gap between two notes: the median over the gaps, and the
    /// largest.
    double median = 0;
    double highest = 0;
    /// The gaps in which the band comes back to full level, within half a decibel, from further down: those of a pace
    /// that the player keeps, and those longer than `kLongestPaceSeconds`, which are pauses (or stretches of a song
    /// without a marker).
    int fullRecoveries = 0;
    int recoveriesInPauses = 0;
    /// The gaps of a kept pace in which the band moves by a decibel or more: heard as a swell.
    int rises = 0;
    /// The band's level from 4.5 to 5 s after the last tap: 0 once it is back.
    double afterStopping = -HUGE_VAL;
};
BandSwing bandSwing(const StageMix& mix);

/// A recording, for the meters.
Sound soundOf(const engine::Recording& recording);

}  // namespace support
