/*
 * Ties each powerup's stored clock to a factor on the party or tap income. The clocks outlast a
 * run but the factors do not, so restoreFactors has to bring them back before a clock may end. The
 * subscription doubles as the mark that this has happened.
 */
#include "game/Managers/PowerupsManager.hpp"

#include <algorithm>

#include "game/Managers/IncomeManager.hpp"

namespace game {

PowerupsManager::PowerupsManager(bvkit::BVCore& core, bvkit::BVTableToDisk& store, IncomeManager& party,
                                 IncomeManager& tap)
    : party_(party),
      tap_(tap),
      clocks_(
          core, store,
          {.filename = "PowerupClocks.json", .tickDelay = 100ms, .notificationsPrefix = kPowerupClocks.path().crumbs}) {
    for (const PowerupInfo& info : PowerupsInfo::info) {
        // Taken before the push, so the first powerup gets order 1 and the key "kPowerup1". Stored
        // clocks are found by this key, so reordering the table would hand a running clock to
        // another powerup.
        const int order = getAmountPowerups() + 1;
        powerups_.push_back({info, "kPowerup" + std::to_string(order), order});
    }
    clocks_.gameObject_start();
}

const Powerup* PowerupsManager::getPowerupByIndex(int order) const {
    return order >= 1 && order <= getAmountPowerups() ? &powerups_[order - 1] : nullptr;
}

void PowerupsManager::activate(const Powerup& powerup) {
    // A running powerup is neither prolonged nor multiplied in a second time.
    if (isActive(powerup)) return;
    // Before the restoration, the stored clock is enough: its factor comes with the others.
    if (ticks_) boostedBy(powerup).setMultiplier(powerup.info.multiplier);
    clocks_.setClock(powerup.clockKey, powerup.info.time);
}

void PowerupsManager::restoreFactors() {
    if (ticks_) return;
    for (const Powerup& powerup : powerups_) {
        if (isActive(powerup)) boostedBy(powerup).setMultiplier(powerup.info.multiplier);
    }
    // Listening starts after the factors are in, so no end divides out a factor that was not
    // applied.
    ticks_ = clocks_.core().notification.registerListener(
        kPowerupClocks, [this](const bvkit::ClockRecord& clock, const std::string& key) { endIfRunOut(clock, key); });
}

IncomeManager& PowerupsManager::boostedBy(const Powerup& powerup) const {
    return powerup.info.type == PowerupType::GuestsPerSecond ? party_ : tap_;
}

void PowerupsManager::endIfRunOut(const bvkit::ClockRecord& clock, const std::string& key) {
    if (!clocks_.hasRunOut(clock)) return;
    clocks_.clearClock(key);
    // A clock whose key fits no powerup is still cleared, but changes no income.
    const auto powerup = std::ranges::find(powerups_, key, &Powerup::clockKey);
    if (powerup != powerups_.end()) boostedBy(*powerup).resetMultiplier(powerup->info.multiplier);
}

}  // namespace game
