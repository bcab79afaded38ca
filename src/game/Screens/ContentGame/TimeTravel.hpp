/// The books of a time travel: the run ends, and time tokens are paid for it.
#pragma once

namespace game {

class Economy;

/// Diamonds, vans and relics stay. All that it changes is saved, to be stored whole with the step.
void closeTimeline(Economy& economy);

}  // namespace game
