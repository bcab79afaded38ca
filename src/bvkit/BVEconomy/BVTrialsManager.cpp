/*
 * Works out a balance's refill from the time of the last update, which is kept in the settings,
 * while the balance itself is kept by the credits. `init` must save a first time; `check` then
 * turns the time passed into steps, and `update` applies them within the bounds.
 */
#include "bvkit/BVEconomy/BVTrialsManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {

BVTrialsManager::BVTrialsManager(BVCore& core, BVSettingsFile& settings, BVCredits& credits, BVTrialsConfig config)
    : core_(core), settings_(settings), credits_(credits), config_(std::move(config)) {}

void BVTrialsManager::init() {
    // A saved time is kept, so periods that passed while the game was off still count.
    if (!savedUpdateTime()) restartPeriod(Save::Now);
}

void BVTrialsManager::check(Save when) {
    // Time spent at the bound earns nothing. Without this restart, a trial spent after a long wait
    // at the maximum would be refilled at once.
    if (isSaturated()) restartPeriod(Save::Deferred);
    const Seconds passed = sinceLastUpdate();
    if (passed < config_.updateTime) return;
    // Restarts before the credits change, so a check made during that change finds a fresh period.
    // With a period of 10 and 35 passed, 3 steps are added and the remaining 5 seconds are lost.
    restartPeriod(Save::Deferred);
    update(std::floor(passed / config_.updateTime), when);
}

void BVTrialsManager::update(double times, Save when) {
    const double current = getCurrentTrials();
    // At 48 of 50, three steps of 1 add only 2; at 2 with a minimum of 0, three steps of -1 take
    // only 2.
    const double change =
        std::max(config_.minTrials - current, std::min(config_.maxTrials - current, config_.trialsForUpdate * times));
    if (change != 0) credits_.addCredits(config_.trialsCredit, change, when);
}

BVTrialsManager::TimeCheck BVTrialsManager::checkForNegativeTime(bool shouldFix) {
    const Seconds difference = sinceLastUpdate();
    const bool isNegative = difference < 0s;
    if (isNegative && shouldFix) restartPeriod(Save::Deferred);
    // The differences are those measured before any restart.
    return {isNegative, std::chrono::abs(difference), difference};
}

double BVTrialsManager::getLastUpdateTime() const {
    return savedUpdateTime().value_or(core_.epochSeconds());
}

Seconds BVTrialsManager::timeToTrials(double target) const {
    const double missing = target - getCurrentTrials();
    if (missing == 0) return 0s;
    if (missing * config_.trialsForUpdate <= 0) return Seconds(std::numeric_limits<double>::infinity());
    return isSaturated() ? Seconds(0) : missing * config_.updateTime / config_.trialsForUpdate;
}

std::optional<double> BVTrialsManager::savedUpdateTime() const {
    return engine::numberAt(settings_.read(config_.key), "lastUpdateTime");
}

Seconds BVTrialsManager::sinceLastUpdate() const {
    // With no saved time the result is exactly zero, so `check` adds nothing.
    const double now = core_.epochSeconds();
    return Seconds(now - savedUpdateTime().value_or(now));
}

bool BVTrialsManager::isSaturated() const {
    return (config_.trialsForUpdate > 0 && isMaxed()) || (config_.trialsForUpdate < 0 && isMin());
}

void BVTrialsManager::restartPeriod(Save when) {
    settings_.write(config_.key, {{"lastUpdateTime", core_.epochSeconds()}}, when);
}

}  // namespace bvkit
