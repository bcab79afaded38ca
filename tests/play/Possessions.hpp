/// What a player owns in a launch, to compare one launch with another: after a kill or a power cut, the next launch
/// has to hold all of an operation or none of it.
#pragma once

#include <cstddef>
#include <ostream>

#include "MenuPlay.hpp"

namespace host {
class StoreStandIn;
}

namespace play {

host::StoreStandIn& testStore(MenuPlay& play);

struct Possessions {
    int partyUnits = 0;
    int vans = 0;
    double guests = 0;
    double diamonds = 0;
    double timeTokens = 0;
    double travels = 0;
    double nextPrice = 0;
    double lifetimePartyUnits = 0;
    double doubleUp = 0;
    double videoOffers = 0;
    double boxes = 0;
    double boxProgress = 0;
    /// Of the test store, in all runs.
    int sales = 0;
    std::size_t ownedInTheStore = 0;

    static Possessions in(MenuPlay& play);
};

/// Whether two launches show the same state of what an operation changes: a kill has to leave all of it old or new.
/// Income goes on while the game runs, but it is far less than what the operation moves.
bool isLike(const Possessions& one, const Possessions& other);

std::ostream& operator<<(std::ostream& out, const Possessions& seen);

/// Launches the game on those saves and gives what it holds once the store has delivered again what is unfinished.
Possessions launchAndLook(const support::TestOptions& options);

}  // namespace play
