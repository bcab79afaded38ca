/// The books of a time travel: the run ends, and time tokens are paid for it.
#pragma once

namespace game {

class Economy;

/// Diamonds, vans and relics stay. The settings are only changed in memory; the caller saves them.
void closeTimeline(Economy& economy);

}  // namespace game
