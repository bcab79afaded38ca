/// A player who watches the rhythm bar and taps the play field.
#pragma once

#include "support/Playthrough.hpp"

namespace support {

/// A place on the play field that no button, box or blimp covers.
inline constexpr engine::Point kLawn{160, 370};

/// A place on the house, which a tap sets dancing.
inline constexpr engine::Point kHouse{164, 330};

/// Whether a marker that nobody has tapped is on the target.
bool isMarkerOnTarget(Playthrough& play);
/// Steps until a marker is on the target, where a tap hits its note.
void waitForMarker(Playthrough& play);
/// Steps until the next marker still to reach the target is at most `ahead` from it, by where it is on the bar and how
/// fast the bar scrolls: a tap then is that much early, to within a step.
void waitUntilMarkerIsAhead(Playthrough& play, engine::Milliseconds ahead);
/// Waits until a marker is on the target and has passed it untapped.
void letMarkerPass(Playthrough& play);
/// Waits until a marker is on the target, and taps; that many times.
void tapOnMarkers(Playthrough& play, int count = 1);
/// Taps on the markers until the combo has that multiplier, which it must not have yet.
void reachCombo(Playthrough& play, int multiplier);
/// Taps so fast that at least one tap misses.
void tapOffTheBeat(Playthrough& play);

/// The sounds since the journal was last taken, by their files' names: "NoUpgrades3", "BoxLoop".
std::vector<std::string> soundsPlayed(Playthrough& play);

}  // namespace support
