/*
 * Pays for the time between a stored reference and now, then moves the reference forward. The
 * first check must come before setMultipliers, because that lets powerups end and the payment
 * still reads their clocks. The income is therefore taken without its multiplier, and the powerups
 * are weighed in as extra time by boostedTime.
 */
#include "game/Managers/TimeManager.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Clock.hpp"
#include "game/Constants.hpp"
#include "game/GameConstants.hpp"
#include "game/Managers/Economy.hpp"

namespace game {
namespace {

/// A shorter absence is paid without a van.
constexpr Seconds kLongestSilentAbsence = 30s;
constexpr Milliseconds kWarningDelay = 1s;

struct Boost {
    /// From the start of the absence.
    Seconds covered;
    double multiplier;
};

}  // namespace

TimeManager::TimeManager(Economy& economy) : economy_(economy), timers_(economy.core.runtime.timers()) {}

void TimeManager::init() {
    timers_.startTimer(
        "kHudUpdate", kHudUpdateInterval, [this] { economy_.core.notification.notify(kHudUpdateNotification); },
        kEndless);
}

void TimeManager::checkTimeDiffAndRewards(bool forced) {
    bvkit::BVSettingsFile& settings = economy_.settings;
    const auto reference = settings.readNumber(keys::kLatestTimeEver);
    // Without a reference there is no absence to measure, so nothing is paid, not even by a forced
    // check.
    if (!reference) return;
    const double now = economy_.core.epochSeconds();
    if (!forced) {
        if (now < *reference) {
            // The flag limits the penalty to one. Until the clock passes the new reference,
            // further checks pay nothing and leave the reference where it is.
            if (!settings.readBool(keys::kFixedTimeTravel, false)) penaliseSetBackClock(now);
            return;
        }
        // The clock has caught up, so setting it back again will be penalised anew.
        settings.write(keys::kFixedTimeTravel, false, bvkit::Save::Deferred);
    }
    pay(Seconds(*reference), Seconds(now - *reference), forced);
}

void TimeManager::setMultipliers() {
    economy_.powerups.restoreFactors();
}

void TimeManager::markLatestTime() {
    bvkit::BVSettingsFile& settings = economy_.settings;
    settings.write(keys::kLatestTimeEver,
                   std::max(economy_.core.epochSeconds(), settings.readNumber(keys::kLatestTimeEver, 0)));
}

void TimeManager::penaliseSetBackClock(double now) {
    timers_.startTimer(kWarningDelay, [&notification = economy_.core.notification] {
        notification.notify(kPopAllContents);
        notification.notify(kShowPopup, popupTextVelFile);
    });
    const engine::Clock& clock = economy_.core.runtime.clock();
    engine::CalendarTime tomorrow = clock.toLocal(now);
    ++tomorrow.day;
    // Written directly and not through markLatestTime, whose maximum would keep a later reference.
    // With a reference on the 10th and the clock set back to the 7th, the new reference is the
    // 8th.
    economy_.settings.write(keys::kLatestTimeEver, clock.fromLocal(tomorrow), bvkit::Save::Deferred);
    economy_.settings.write(keys::kFixedTimeTravel, true);
}

// Powerups count only for the real absence up to the capacity, while a forced payment collects the
// full capacity. If the clock was set back, a forced payment has a negative van time, so no
// powerup counts and the plain capacity is paid.
void TimeManager::pay(Seconds reference, Seconds absence, bool forced) {
    const Seconds capacity = economy_.capacity.getMaximumTime();
    const Seconds vanTime = std::min(absence, capacity);
    const double total =
        economy_.party.getCoinsPerSecond(true) * boostedTime(reference, vanTime, forced ? capacity : vanTime).count();
    const bool vanComes = forced || (absence > kLongestSilentAbsence && total > 0);

    // The books are closed before anyone hears of it, so that no listener's failure has the absence paid twice.
    economy_.ledger.earnGuests(total, bvkit::Save::Now);
    if (vanComes) economy_.ledger.count(keys::kTimelinePartyVans);
    markLatestTime();
    if (vanComes) economy_.core.notification.notify(kPartyVan, total);
}

Seconds TimeManager::boostedTime(Seconds reference, Seconds vanTime, Seconds collected) const {
    const bvkit::BVRealWorldClocks& clocks = economy_.powerups.clockManager();
    std::vector<Boost> boosts;
    double factor = 1;
    for (const Powerup& powerup : economy_.powerups.powerups()) {
        const auto clock = clocks.getClock(powerup.clockKey);
        // Tap powerups earn nothing while nobody taps.
        if (!clock || powerup.info.type != PowerupType::GuestsPerSecond) continue;
        const Seconds covered = std::min(vanTime, clocks.getValuesOf(*clock).end - reference);
        // This clock ended before the absence began.
        if (covered <= 0s) continue;
        boosts.push_back({covered, powerup.info.multiplier});
        factor *= powerup.info.multiplier;
    }
    // The loop below divides each factor out where its powerup ends, so the earliest end has to
    // come first.
    std::ranges::sort(boosts, {}, &Boost::covered);

    Seconds worth{};
    Seconds paidUpTo{};
    // Say 100 s are collected, with a factor of 2 for the first 40 s and 3 for the first 70 s. The
    // steps give 40 * 6 = 240 and 30 * 3 = 90, and the 30 s left count once, which makes 360.
    for (const Boost& boost : boosts) {
        worth += (boost.covered - paidUpTo) * factor;
        paidUpTo = boost.covered;
        factor /= boost.multiplier;
    }
    return worth + collected - paidUpTo;
}

}  // namespace game
