/// A count of lives within a range. It announces its changes and the reaching of its minimum, and stores nothing.
#pragma once

#include <limits>

#include "engine/core/Lifetime.hpp"

namespace bvkit {

class BVCore;
class BVGameLivesManager;

enum LivesEventPhase { kLivesEventPhaseChanged, kLivesEventPhaseEnded };

/// "lives", application-wide.
struct LivesEvent {
    BVGameLivesManager* target;
    LivesEventPhase phase;
    double lives;
    double initialLives;
    /// With a change: whether the count rose.
    bool increased = false;
};

struct GameLivesOptions {
    double lives = 1;
    double maxLives = std::numeric_limits<double>::infinity();
    double minLives = 0;
};

class BVGameLivesManager {
public:
    /// An initial count at the minimum, or outside the range, is announced at once.
    explicit BVGameLivesManager(BVCore& core, const GameLivesOptions& options = {});

    double lives() const { return lives_; }
    /// As it was given, even outside the range.
    double initialLives() const { return options_.lives; }
    double maxLives() const { return options_.maxLives; }
    double minLives() const { return options_.minLives; }

    /// At the minimum the end is announced, whether or not the count changed.
    void setLives(double value);
    void increaseLives(double value = 1) { setLives(lives_ + value); }
    void decreaseLives(double value = 1) { increaseLives(-value); }
    void resetLives() { setLives(initialLives()); }

private:
    BVCore& core_;
    GameLivesOptions options_;
    double lives_;
    engine::Lifetime lifetime_;
};

}  // namespace bvkit
