/// The game's sound as a player hears it at a stage of the party: tapping the lawn twice a second, or on the beat.
#pragma once

#include "engine/audio/Recording.hpp"
#include "engine/core/Time.hpp"
#include "support/Loudness.hpp"

namespace support {

struct MixStage {
    /// The sound upgrades owned; with none, it is the first launch, guide and all.
    int soundUpgrades = 0;
    /// Every owned instrument is switched on, the taps fall on the beat, and over the band come the effects that can
    /// sound at once while playing: the biggest crowd, a box, purchases and arriving vans.
    bool everything = false;
};

engine::Recording recordStage(MixStage stage, engine::Milliseconds length);

/// A recording, for the meters.
Sound soundOf(const engine::Recording& recording);

}  // namespace support
