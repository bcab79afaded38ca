/*
 * Every change of the count goes through setLives, which clamps it and dispatches the change, then
 * the end.
 */
#include "bvkit/BVGameKit/BVGameLivesManager.hpp"

#include <algorithm>

#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {

BVGameLivesManager::BVGameLivesManager(BVCore& core, const GameLivesOptions& options)
    : core_(core), options_(options), lives_(options.lives) {
    // With lives 5 and maxLives 3, this moves the count from 5 to 3 and announces it.
    resetLives();
}

void BVGameLivesManager::setLives(double value) {
    const double lives = std::max(minLives(), std::min(maxLives(), value));
    const double previous = std::exchange(lives_, lives);
    // A listener may destroy the manager during the first dispatch, so this is checked before
    // members are read again.
    const auto alive = lifetime_.watch();
    engine::Loop& loop = core_.runtime.loop();
    if (lives != previous) {
        loop.dispatch(LivesEvent{this, kLivesEventPhaseChanged, lives, initialLives(), previous < lives});
    }
    if (!alive.expired() && lives == minLives()) {
        loop.dispatch(LivesEvent{this, kLivesEventPhaseEnded, lives_, initialLives()});
    }
}

}  // namespace bvkit
