/// The game's sound as a player hears it at a stage of the party, with the instruments that they bought switched on,
/// as the shop does, and the player's notes apart from the band, for the meters.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/Recording.hpp"
#include "engine/core/Time.hpp"
#include "support/Loudness.hpp"

namespace support {

enum class Tapping {
    None,
    /// On the lawn twice a second, in time or not: only the taps in time sound.
    TwiceASecond,
    /// On every marker, so that every tap's note sounds with the band.
    OnTheBeat,
};

struct MixStage {
    /// The sound upgrades owned; with none, no party and no effects, it is the first launch, guide and all.
    int soundUpgrades = 0;
    /// The party upgrades owned: from the first on a crowd cheers, louder as the party grows.
    int partyUpgrades = 0;
    /// Whether the owned instruments play the player's notes, or the player has switched them all off in the shop.
    bool instruments = true;
    Tapping tapping = Tapping::TwiceASecond;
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

    /// `mix` without the player's notes.
    engine::Recording band() const;
};

StageMix recordStage(MixStage stage, engine::Milliseconds length);

/// How far the player's note rises over the band in the 200 ms from its start, in dB: the median over the notes.
double noteOverBand(const StageMix& mix);

/// A recording, for the meters.
Sound soundOf(const engine::Recording& recording);

}  // namespace support
