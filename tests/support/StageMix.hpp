/// The game's sound as a player hears it at a stage of the party, with the instruments that they bought switched on,
/// as the shop does, and the player's notes apart from the band, for the meters. A note is what a tap itself starts:
/// the band's lines may play the very files of the player's instruments.
#pragma once

#include <cmath>
#include <cstddef>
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
    /// On a marker every three to five seconds, some fourteen times a minute: the markers between are missed, so the
    /// combo stays at 1 and the first song plays throughout.
    NowAndThen,
};

struct MixStage {
    /// The sound upgrades owned; with none, no party and no effects, it is the first launch, guide and all.
    int soundUpgrades = 0;
    /// The party upgrades owned: from the first on a crowd cheers, louder as the party grows.
    int partyUpgrades = 0;
    /// Whether the owned instruments play the player's notes, or the player has switched them all off in the shop.
    bool instruments = true;
    Tapping tapping = Tapping::TwiceASecond;
    /// Where the taps land: the lawn, or the house.
    engine::Point place = kLawn;
    /// Over the band come the effects that can sound at once while playing: the biggest crowd, a box, purchases and
    /// arriving vans.
    bool effects = false;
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

    /// `mix` without the player's notes.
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

/// A recording, for the meters.
Sound soundOf(const engine::Recording& recording);

}  // namespace support
