/// A player who does anything at any time, with a liking for buttons. A seed gives the same play on every run.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "support/Playthrough.hpp"

namespace play {

class RandomPlayer {
public:
    RandomPlayer(support::Playthrough& play, std::uint64_t seed);

    /// One random event, and the few steps after it. Throws at an unhandled error.
    void act();
    /// Closes what is open and does what the tutorial asks, until a tap earns guests. Throws when none ever does.
    void returnToPlayField();

    /// How often each menu, popup, ad, purchase and request to the device has come up.
    const std::map<std::string, int>& reached() const { return reached_; }

private:
    void pressButton();
    void tapAnywhere();
    void chaseAFlyer();
    void moveFinger();
    void drag();
    void pressBack();
    void answerDialog();
    void suspend();
    void jumpClock();
    void idle();
    void relaunch();

    bool chance(double share) { return random_.uniform() < share; }
    engine::Point anyPoint();
    engine::Point anyButton();
    const engine::Node* frontContent();
    engine::Seconds anyAbsence();

    bool clearOneObstacle();
    bool tutorialLeads();
    bool tapEarnsGuests();

    void settle();
    void restart(engine::Seconds away, bool crashed = false);
    void watchLaunch();
    void takeStock();

    support::Playthrough& play_;
    engine::Random random_;
    /// The fingers that are down, and where.
    std::map<engine::TouchId, engine::Point> fingers_;
    std::vector<engine::Subscription> watches_;
    std::map<std::string, int> reached_;
};

}  // namespace play
