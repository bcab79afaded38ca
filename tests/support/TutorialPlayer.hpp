/// A new player who does what the tutorial asks for and nothing else, going only by what is on the screen.
#pragma once

#include <optional>

#include "support/Playthrough.hpp"

namespace support {

/// Waits until the tutorial wants something of the player; false when it shows nothing any more.
bool awaitTutorialPrompt(Playthrough& play);
/// Does that: turns the page, taps on one marker, or presses the button that the arrow points at.
void answerTutorialPrompt(Playthrough& play);
/// Both, to the end of the first run or of a lesson. Throws when that never comes.
void followTutorial(Playthrough& play);

/// The first thing within reach of the arrow's tip, along its axis, that `counts`; nothing without an arrow.
std::optional<host::VisibleNode> pointedAt(Playthrough& play,
                                           const std::function<bool(const host::VisibleNode&)>& counts);

}  // namespace support
