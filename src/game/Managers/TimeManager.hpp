/// Pays what the party vans collected while the game was away, guards against a clock that was set back, and sends the
/// HUD's refresh signal.
#pragma once

#include "bvkit/BVCore/BVTimer.hpp"
#include "game/Vocabulary.hpp"

namespace game {

class Economy;

class TimeManager {
public:
    explicit TimeManager(Economy& economy);

    void init();

    /// For the game screen's start and for every resume. A forced check pays the vans' whole capacity, whatever the
    /// clock says.
    void checkTimeDiffAndRewards(bool forced = false);
    /// Applies the stored powerups and lets them end. The game screen calls it after its first check.
    void setMultipliers();

    /// From here on the player counts as away. The reference never moves back.
    void markLatestTime();

private:
    void penaliseSetBackClock(double now);
    void pay(Seconds reference, Seconds absence, bool forced);
    /// The time that `collected` is worth at the base income, given the income powerups that ran during `vanTime`.
    Seconds boostedTime(Seconds reference, Seconds vanTime, Seconds collected) const;

    Economy& economy_;
    bvkit::TimerControls timers_;
};

}  // namespace game
